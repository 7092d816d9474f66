#pragma once
// Small builders and recorders for the physics tests: colliders on fresh
// objects, bodies, a component that logs every trigger enter it hears and one
// that moves its object like game code does.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace test {

using Log = std::vector<std::string>;

// Logs "receiver<-other" for each trigger enter its object hears.
class TriggerLog : public eng::ComponentOf<TriggerLog> {
public:
    TriggerLog() = default;
    explicit TriggerLog(Log& log) : log_(&log) {}
    void onTriggerEnter(eng::Collider& other) override {
        const std::string at = stampFrames ? std::to_string(time().frameCount) + ":" : "";
        if (log_) log_->push_back(at + name() + "<-" + other.name());
        if (then) then(other);
    }
    std::function<void(eng::Collider&)> then;  // runs after logging
    bool stampFrames = false;                   // prefix entries with the frame number

private:
    Log* log_ = nullptr;
};

// Moves its object by `velocity` each fixed step (or each frame), as game code
// moves a kinematic body or a static prop.
class Mover : public eng::ComponentOf<Mover> {
public:
    eng::Vec3 velocity{0};  // m/s
    bool perFrame = false;
    void fixedUpdate() override {
        if (!perFrame) transform().translate(velocity * time().deltaTime, eng::Space::World);
    }
    void update() override {
        if (perFrame) transform().translate(velocity * time().deltaTime, eng::Space::World);
    }
};

inline eng::GameObject& object(eng::World& w, const std::string& name, const eng::Vec3& at,
                               eng::Transform* parent = nullptr) {
    eng::GameObject& o = w.createObject(name, parent);
    o.transform().setPosition(at);
    return o;
}

inline eng::BoxCollider& box(eng::GameObject& o, const eng::Vec3& size, bool trigger) {
    auto& c = o.addComponent<eng::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

inline eng::SphereCollider& sphere(eng::GameObject& o, float radius, bool trigger) {
    auto& c = o.addComponent<eng::SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
}

inline eng::Rigidbody& body(eng::GameObject& o, bool kinematic, bool gravity = false) {
    auto& b = o.addComponent<eng::Rigidbody>();
    b.isKinematic = kinematic;
    b.useGravity = gravity;
    return b;
}

inline constexpr float kStep = 0.02f;  // the default fixed step

// Frames of exactly one fixed step each.
inline void runSteps(eng::World& w, int steps) { w.runFrames(steps, kStep); }

}  // namespace test
