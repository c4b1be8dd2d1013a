#pragma once

#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Behaviour;

// Pending named calls of behaviours (Invoke, InvokeRepeating), made through the method table.
class DelayedCalls {
public:
    // First call at the first frame after `frame` whose time reaches due; then every rate
    // seconds when rate > 0.
    void Add(Behaviour& owner, std::string method, double due, float rate, int frame);
    void Cancel(const Behaviour& owner);
    void Cancel(const Behaviour& owner, std::string_view method);
    bool Has(const Behaviour& owner) const;
    bool Has(const Behaviour& owner, std::string_view method) const;
    // Makes the calls that are due, earliest first, each at most once.
    void RunDue(int frame, double time);
    void Clear() { calls_.clear(); }

private:
    struct Call {
        ObjectRef<Behaviour> owner;
        std::string method;
        double due = 0.0;
        float rate = 0.0f;
        int frame = 0;
        std::uint64_t order = 0;
        bool cancelled = false;
    };

    std::vector<std::shared_ptr<Call>> calls_;
    std::uint64_t nextOrder_ = 0;
};
