#pragma once
// Base of the collision volumes. A collider takes part in physics while it is
// enabled and its object is active in the hierarchy; it tells the object's
// Physics system itself (awake, onEnable, onDisable, onDestroy), so nothing
// scans the scene. Switching it off forgets its overlaps: back on while still
// overlapping, it reports the trigger enter again.
//
// A collider belongs to the nearest Rigidbody on its own object or an ancestor
// (a compound body); see Physics.h for the trigger rules.
#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace eng {

class Physics;
class Rigidbody;

class Collider : public Component {
    friend class Physics;
    // Engine state first, so that the kind, the trigger flag, the centre and a
    // subclass's size follow it side by side: the physics step reads those of
    // every moving collider at every step.
    // A copy starts unregistered.
    struct Link {
        static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
        Physics* physics = nullptr;
        std::uint32_t proxy = kNone;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    };
    Link link_;
    WorldShape::Kind kind_;

public:
    explicit Collider(WorldShape::Kind kind) : kind_(kind) {}

    bool isTrigger = false;  // = false; a trigger reports enters, a solid holds falling bodies up
    Vec3 center{0};          // = (0, 0, 0); centre of the volume in the object's space, metres

    // The volume where the transform puts it now (rotation and scale included).
    WorldShape worldShape() const;
    // The volume in the object's space, as the fields give it.
    virtual LocalShape localShape() const = 0;
    WorldShape::Kind kind() const { return kind_; }  // which subclass gives localShape()
    Bounds bounds() const { return worldShape().bounds(); }  // world axis-aligned bounds
    Vec3 worldCenter() const { return transform().transformPoint(center); }
    // Nearest enabled Rigidbody on this object or an ancestor; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void reflect(Reflector& r) override;

    void awake() final;
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

};


}  // namespace eng
