#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Coroutine.h"
#include "platform/scene/Task.h"

#include <string>
#include <string_view>

// A component that can be enabled and disabled and that the frame loop calls: Start once before
// its first Update, then Update and LateUpdate every frame while it is active and enabled.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // OnEnable or OnDisable fire when the change takes effect on an active object.
    void SetEnabled(bool value);
    // Between OnEnable and OnDisable: enabled, on an active object, and awake.
    bool isActiveAndEnabled() const { return enabledState_; }

    // ---- timed tasks ----
    // Runs task now up to its first wait; the frame loop resumes it afterwards. A task of this
    // behaviour stops when the behaviour is destroyed or its GameObject is deactivated (not when
    // the behaviour is only disabled). Refused with an error on an inactive object.
    Coroutine StartCoroutine(Task task);
    Coroutine StartCoroutine(std::string name, Task task);
    // Stops every task of that name started by this behaviour.
    void StopCoroutine(std::string_view name);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // ---- delayed calls through the method table ----
    // Calls the named method after delay seconds of scaled time (at the earliest next frame).
    void Invoke(std::string method, float delay);
    // As Invoke, then every rate seconds (at most once a frame).
    void InvokeRepeating(std::string method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

protected:
    Behaviour() = default;

    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}

private:
    friend class Lifecycle;
    friend class ObjectCloner;
    friend class Runtime;

    bool enabled_ = true;
    bool enabledState_ = false; // OnEnable sent and OnDisable not yet
    bool started_ = false;
};
