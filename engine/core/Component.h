#pragma once
// Behaviour attached to a GameObject. The World calls the hooks below in the
// order written down in engine/README.md:
//   awake (created) -> onEnable -> start -> fixedUpdate / update / lateUpdate
//   -> onDisable -> onDestroy, plus onTriggerEnter from the physics step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct Time;

class Component : public Object {
public:
    Component() = default;
    // Copies carry the designer fields of the subclass, never the engine state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    inline Transform& transform() const;  // inline, defined with GameObject
    World& world() const;
    inline const Time& time() const;  // inline, defined with GameObject

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }
    bool destroyPending() const { return destroyPending_; }

    // Name of the registered type ("GameManager"), for content and messages.
    const char* typeName() const;

    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void reflect(Reflector&) {}

    // --- Lifecycle hooks ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base versions mark the hook as unused, so the frame loop stops calling
    // it on this component (an override that calls the base gives that up too).
    virtual void fixedUpdate() { hooks_ &= ~kFixedHook; }
    virtual void update() { hooks_ &= ~kUpdateHook; }
    virtual void lateUpdate() { hooks_ &= ~kLateHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}

    // --- Timed sequences ---
    // Runs the routine at once up to its first wait. Refused (logged, empty
    // handle) while the object is inactive in the hierarchy.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // --- Delayed calls by name (scaled time) ---
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    void invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    // --- Shortcuts to the owner ---
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::string& tag() const;
    bool compareTag(const std::string& t) const;
    const std::string& name() const;

private:
    friend class World;
    friend class GameObject;
    static constexpr std::uint8_t kFixedHook = 1, kUpdateHook = 2, kLateHook = 4;
    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0;
    std::uint8_t hooks_ = kFixedHook | kUpdateHook | kLateHook;
    std::uint8_t listed_ = 0;  // which of the World's per-hook lists hold it  // creation order: components run in it within a phase
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

// Gives a component its clone. Derive as `class Foo : public eng::ComponentOf<Foo>`.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng

#include "engine/core/Transform.h"
