/*
 * Passes a component's enable switch, timed tasks and delayed calls on to the services that carry
 * them out; no list of tasks or calls is kept here. Starting work goes through Runtime::Get, while
 * stopping, cancelling and asking go through Runtime::Current and do nothing, or answer false,
 * when that returns null.
 */
#include "platform/scene/Behaviour.h"

#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Runtime.h"

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // Stored first, because SyncComponent receives only the component and no new value.
    enabled_ = value;
    Lifecycle::SyncComponent(*this);
}

Coroutine Behaviour::StartCoroutine(Task task) {
    return StartCoroutine(std::string(), std::move(task));
}

Coroutine Behaviour::StartCoroutine(std::string name, Task task) {
    // A behaviour that is merely disabled passes; an inactive object or a component being
    // destroyed is refused.
    if (!gameObject().activeInHierarchy() || destroying()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        gameObject().name + "' is inactive");
        // The empty handle reports isDone, so a task that awaits it goes straight on.
        return {};
    }
    return Runtime::Get().tasks().Start(*this, std::move(name), std::move(task));
}

void Behaviour::StopCoroutine(std::string_view name) {
    if (Runtime* rt = Runtime::Current()) {
        rt->tasks().Stop(*this, name);
    }
}

void Behaviour::StopCoroutine(const Coroutine& coroutine) {
    if (Runtime* rt = Runtime::Current()) {
        rt->tasks().Stop(coroutine);
    }
}

void Behaviour::StopAllCoroutines() {
    if (Runtime* rt = Runtime::Current()) {
        rt->tasks().StopAll(*this);
    }
}

void Behaviour::Invoke(std::string method, float delay) {
    Runtime& rt = Runtime::Get();
    // A rate of 0 marks a single call, and the current frame number keeps it from running before a
    // later frame.
    rt.delayedCalls().Add(*this, std::move(method), rt.clock().time + delay, 0.0f,
                          rt.clock().frameCount);
}

void Behaviour::InvokeRepeating(std::string method, float delay, float rate) {
    // Negated so that NaN is refused as well; with a rate of 0 DelayedCalls would make a single
    // call of it.
    if (!(rate > 0.0f)) {
        Debug::LogError("InvokeRepeating of '" + method + "' needs a repeat rate above 0");
        return;
    }
    Runtime& rt = Runtime::Get();
    rt.delayedCalls().Add(*this, std::move(method), rt.clock().time + delay, rate,
                          rt.clock().frameCount);
}

void Behaviour::CancelInvoke() {
    if (Runtime* rt = Runtime::Current()) {
        rt->delayedCalls().Cancel(*this);
    }
}

void Behaviour::CancelInvoke(std::string_view method) {
    if (Runtime* rt = Runtime::Current()) {
        rt->delayedCalls().Cancel(*this, method);
    }
}

bool Behaviour::IsInvoking() const {
    const Runtime* rt = Runtime::Current();
    return rt != nullptr && rt->delayedCalls().Has(*this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    const Runtime* rt = Runtime::Current();
    return rt != nullptr && rt->delayedCalls().Has(*this, method);
}
