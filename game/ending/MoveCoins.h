#pragma once
// One coin image of a coin fountain. Move pops it in at a spot near the
// fountain, waits, flies it along `behavior` to its target (the coin counter,
// or a world object seen through the main camera) and shrinks it away; then it
// deactivates itself, which returns it to the fountain's pool.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"

namespace eng {
class RectTransform;
}

namespace game {

class MoveCoins : public eng::ComponentOf<MoveCoins> {
public:
    float speed = 10;               // = 10, rate of the flight, 1/seconds (10: a tenth of a second)
    eng::Ref<eng::Transform> target;  // where the coin flies
    // true: target is a 3D world object, followed through the main camera's
    // screen projection; false: target is an interface element (designer-set).
    bool IsWordPosition = false;
    float Delay = 0;                // seconds between popping in and flying (designer-set)
    eng::AnimationCurve behavior;   // flight progress over normalised time 0..1; may overshoot
    eng::Ref<eng::RectTransform> RT;  // the coin's own interface transform
    bool startMove = false;         // kept for the scene; nothing reads it

    static constexpr float kPopRate = 10;    // pop-in rate, 1/seconds (about 0.1 s)
    static constexpr float kShrinkRate = 2;  // shrink rate, 1/seconds (about 0.5 s)

    // Starts one coin's flight from `pos`, local to the fountain.
    void Move(const eng::Vec3& pos);
    // Pop in, wait Delay, fly, shrink, deactivate.
    eng::Routine WaitingToMove();

    // Where the flight is heading now; none without a target (or a camera, for a world target).
    std::optional<eng::Vec3> destination() const;

    void reflect(eng::Reflector& r) override;
    void awake() override;

private:
    eng::RoutineHandle flight_;
};

}  // namespace game
