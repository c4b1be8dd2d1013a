/*
 * Holds pending named calls and makes those that have come due. Add queues a call, Cancel marks
 * and removes it, and RunDue works through a snapshot, so that called methods can add or cancel
 * while it runs. The cancelled flag sits in the shared Call, which is how a cancellation reaches
 * that snapshot.
 */
#include "platform/scene/DelayedCalls.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>

void DelayedCalls::Add(Behaviour& owner, std::string method, double due, float rate, int frame) {
    auto call = std::make_shared<Call>();
    call->owner = &owner;
    call->method = std::move(method);
    call->due = due;
    call->rate = rate;
    call->frame = frame;
    call->order = nextOrder_++;
    calls_.push_back(std::move(call));
}

void DelayedCalls::Cancel(const Behaviour& owner) {
    for (const auto& call : calls_) {
        if (call->owner.get() == &owner) {
            call->cancelled = true;
        }
    }
    std::erase_if(calls_, [](const auto& call) { return call->cancelled; });
}

void DelayedCalls::Cancel(const Behaviour& owner, std::string_view method) {
    for (const auto& call : calls_) {
        if (call->owner.get() == &owner && call->method == method) {
            call->cancelled = true;
        }
    }
    std::erase_if(calls_, [](const auto& call) { return call->cancelled; });
}

bool DelayedCalls::Has(const Behaviour& owner) const {
    // While a single call runs it is already marked cancelled, so it no longer counts.
    return std::any_of(calls_.begin(), calls_.end(), [&owner](const auto& call) {
        return !call->cancelled && call->owner.get() == &owner;
    });
}

bool DelayedCalls::Has(const Behaviour& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&owner, method](const auto& call) {
        return !call->cancelled && call->owner.get() == &owner && call->method == method;
    });
}

void DelayedCalls::RunDue(int frame, double time) {
    std::vector<std::shared_ptr<Call>> due;
    for (const auto& call : calls_) {
        // The frame test makes a call wait for a frame later than the one it was added or last
        // made in.
        if (!call->cancelled && call->frame < frame && time >= call->due) {
            due.push_back(call);
        }
    }
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        // order breaks ties, since std::sort does not keep equal elements in their sequence.
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (const auto& call : due) {
        // An earlier call may have cancelled this one or destroyed its owner.
        Behaviour* owner = call->owner.get();
        if (call->cancelled || owner == nullptr) {
            call->cancelled = true;
            continue;
        }
        if (call->rate > 0.0f) {
            // Counted from the due time, not from now, so lateness does not add up: due 2.0, rate
            // 0.5, run at 2.7 gives 2.5, and the next frame calls again.
            call->due += call->rate;
            call->frame = frame;
        } else {
            call->cancelled = true; // a single call is spent before it runs
        }
        CallMethod(*owner, call->method);
    }
    std::erase_if(calls_, [](const auto& call) { return call->cancelled || !call->owner; });
}
