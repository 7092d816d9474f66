#pragma once
// A movable track section and the trigger volume in front of it. When a body
// tagged m_tag enters the volume the section turns and slides, over Duration
// seconds, from where it stands to the pose of the m_transform marker: its
// position to the marker's position, its rotation to the marker's own rotation.
// Every qualifying entry starts a further move; a later one starts from wherever
// the section is and they all end on the marker.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace game {

class Rotator : public eng::ComponentOf<Rotator> {
public:
    static constexpr float kArrivalMargin = 1e-5f;  // of the move's fraction

    // --- Designer-set ---
    eng::Ref<eng::GameObject> Path;      // the section that moves
    eng::Ref<eng::Transform> m_transform;  // where it moves to
    std::string m_tag = "Player";        // tag of the body that sets it off
    float Duration = 1;                  // seconds the move takes; above 0
    bool done = false;                   // kept for the scene

    // The Euler angles (degrees) the section turns to, given the marker's rotation.
    static eng::Vec3 CalculatedRotation(const eng::Quat& rotation);

    void onTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Routine RotateRoutine();
};

}  // namespace game
