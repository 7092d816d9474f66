#pragma once
// A physical body. The physics step moves a non-kinematic body by its velocity
// and gravity and rests it on solid colliders below; a kinematic body goes where
// game code puts its transform. Either kind makes the colliders on its object
// and below it (down to the next body) able to report trigger enters.
// A disabled Rigidbody counts as no body.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace eng {

class Physics;

// Bit flags; the values are the ones content files store (116 = freeze position
// y and every rotation).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
// True when every flag of `flag` is set in `set`.
constexpr bool hasAll(RigidbodyConstraints set, RigidbodyConstraints flag) { return (set & flag) == flag; }

enum class ForceMode {
    Force,           // newtons, spread over one step: dv = F / mass * step
    Acceleration,    // m/s², over one step, mass ignored
    Impulse,         // N·s at once: dv = J / mass
    VelocityChange,  // m/s at once, mass ignored
};

// Interpolate shows a body the physics moves between its last two step poses in
// frames that fall between steps, so it glides at any frame rate (one step behind).
enum class RigidbodyInterpolation { None, Interpolate };
SL_ENUM_NAMES(RigidbodyInterpolation, "None", "Interpolate")

class Rigidbody final : public ComponentOf<Rigidbody> {
    friend class Physics;
    // Engine flags the step reads of every body at every step, first, so that
    // they share a cache line with isKinematic below; a copy starts clear.
    struct StepFlags {
        bool pushed = false;     // something was added to the pending values since the last step
        bool smoothing = false;  // interpolated: between its last two step poses
        bool shown = false;      // the transform shows an in-between pose
        StepFlags() = default;
        StepFlags(const StepFlags&) {}
        StepFlags& operator=(const StepFlags&) { return *this; }
    };
    StepFlags flags_;

public:
    Rigidbody() = default;
    // Copies carry the settings, not the motion.
    Rigidbody(const Rigidbody& o)
        : ComponentOf<Rigidbody>(o), mass(o.mass), drag(o.drag), angularDrag(o.angularDrag),
          useGravity(o.useGravity), isKinematic(o.isKinematic), interpolation(o.interpolation),
          constraints(o.constraints) {}

    float mass = 1;              // = 1; kg, used by Force and Impulse
    float drag = 0;              // = 0; 1/s, slows the velocity: v /= 1 + drag * step
    float angularDrag = 0.05f;   // = 0.05; 1/s, the same for the spin
    bool useGravity = true;      // = true
    bool isKinematic = false;    // = false; true: moved by game code, never by the physics step
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;  // frozen world axes
    Vec3 velocity{0};         // m/s in world axes; frozen axes read 0 after a step
    Vec3 angularVelocity{0};  // rad/s about world axes

    // Collected until the next physics step; a kinematic body ignores it.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    bool freezes(RigidbodyConstraints flag) const { return hasAll(constraints, flag); }

    void reflect(Reflector& r) override;

    void awake() final;
    void onEnable() final;
    void onDisable() final;

private:
    // Engine state kept between steps; a copy starts fresh.
    struct Motion {
        Physics* physics = nullptr;
        Vec3 pendingForce{0};         // N, until the next step
        Vec3 pendingAcceleration{0};  // m/s², until the next step
        Vec3 pendingVelocity{0};      // m/s, until the next step (impulses and velocity changes)
        std::vector<std::uint32_t> colliders;  // proxies attached at this step
        // Interpolation: the last two step poses and what the transform shows.
        Vec3 prevPos{0}, currPos{0};
        Quat prevRot{1, 0, 0, 0}, currRot{1, 0, 0, 0};
        Vec3 currLocalPos{0}, shownLocalPos{0};
        Quat currLocalRot{1, 0, 0, 0}, shownLocalRot{1, 0, 0, 0};
        Motion() = default;
        Motion(const Motion&) {}
        Motion& operator=(const Motion&) { return *this; }
    };
    Motion motion_;
};

}  // namespace eng
