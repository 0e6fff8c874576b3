#pragma once
// A component with callbacks from the frame loop. The default callbacks do
// nothing and clear their own bit, so the loop stops calling a callback that
// a behaviour does not override after one call.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace eng {

struct Collision;   // defined by the physics module
class Collider;     // defined by the physics module

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool initialized() const { return initialized_; }  // registered with the frame loop

    // --- callbacks -------------------------------------------------------
    virtual void Awake() { callbacks_ &= ~kAwake; }
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { dropCallback(kFixedUpdate); }
    virtual void Update() { dropCallback(kUpdate); }
    virtual void LateUpdate() { dropCallback(kLateUpdate); }
    virtual void OnGUI() { dropCallback(kOnGUI); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // --- delayed calls by name (scaled time) -----------------------------
    void Invoke(std::string_view name, float delaySeconds);
    void InvokeRepeating(std::string_view name, float delaySeconds, float periodSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;
    // Makes one of the behaviour's operations callable by name.
    template <class T>
    void registerInvocable(std::string name, void (T::*fn)()) {
        T* self = static_cast<T*>(this);
        invocables_.emplace_back(std::move(name), [self, fn] { (self->*fn)(); });
    }
    bool callInvocable(std::string_view name);

    // --- waiting routines -------------------------------------------------
    // Runs the routine up to its first wait at once; it then lives until it
    // returns, is stopped, or its object is destroyed or deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    enum : unsigned {
        kAwake = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8, kOnGUI = 16,
        kAll = 31,
        kPasses = kFixedUpdate | kUpdate | kLateUpdate | kOnGUI  // the frame's per-behaviour passes
    };
    unsigned callbackMask() const { return callbacks_; }

private:
    friend class Runtime;
    friend class GameObject;
    // A default callback was reached: the loop stops calling this one.
    void dropCallback(unsigned bit);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool initialized_ = false;    // registered with the frame loop
    unsigned callbacks_ = kAll;
    std::size_t loopIndex_ = std::size_t(-1);
    std::uint64_t order_ = 0;    // registration order: the order of every pass
    unsigned inPasses_ = 0;      // the pass lists this behaviour is in
    bool liveQueued_ = false;    // waiting for its pass lists to be brought up to date
    std::vector<std::pair<std::string, std::function<void()>>> invocables_;
};

}  // namespace eng
