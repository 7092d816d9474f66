/*
 * Holds the body's side of the exchange with the physics step. Pushes are summed into pending
 * values, and velocity stays untouched here. awake looks up the world's Physics, through which
 * enabling and disabling then report the body; until that pointer is set, both do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace eng {

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    flags_.pushed = true;
    switch (mode) {
        case ForceMode::Force: motion_.pendingForce += force; break;
        case ForceMode::Acceleration: motion_.pendingAcceleration += force; break;
        // 10 N·s on 2 kg adds 5 m/s; the floor keeps a zero or negative mass from dividing by zero
        // or reversing the push.
        case ForceMode::Impulse: motion_.pendingVelocity += force / std::max(mass, 1e-7f); break;
        case ForceMode::VelocityChange: motion_.pendingVelocity += force; break;
    }
}

void Rigidbody::reflect(Reflector& r) {
    r.field("mass", mass, {1e-7f, 1e9f});
    r.field("drag", drag, {0, 1e9f});
    r.field("angularDrag", angularDrag, {0, 1e9f});
    r.field("useGravity", useGravity);
    r.field("isKinematic", isKinematic);
    r.field("interpolation", interpolation);
    int flags = static_cast<int>(constraints);
    r.field("constraints", flags, {0, static_cast<float>(RigidbodyConstraints::FreezeAll)});
    // The mask 126 clears bit 0, so 117 becomes 116 with a warning.
    const int valid = flags & static_cast<int>(RigidbodyConstraints::FreezeAll);
    if (valid != flags)
        log::warning("Rigidbody constraints " + std::to_string(flags) +
                     ": the value 1 freezes no axis and is dropped, keeping " + std::to_string(valid));
    constraints = static_cast<RigidbodyConstraints>(valid);
}

void Rigidbody::awake() { motion_.physics = &world().requireSystem<Physics>(); }

void Rigidbody::onEnable() {
    if (motion_.physics) motion_.physics->bodyOn(*this);
}

void Rigidbody::onDisable() {
    if (motion_.physics) motion_.physics->bodyOff(*this);
}

}  // namespace eng
