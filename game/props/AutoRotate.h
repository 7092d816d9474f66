#pragma once
// An idle spin, optionally with a bob: the world Euler angles turn by Axis
// degrees a second; with UpDown the height follows `behavior` over the game's
// time (a fifth of a curve unit per second, a third of its value in height).
// The bob curve repeats over its key span, so the bob goes on however long the
// game has run; x and z stay where the object is.
#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace game {

class AutoRotate : public eng::ComponentOf<AutoRotate> {
public:
    // --- Designer-set ---
    eng::Vec3 Axis{0, 90, 0};      // = (0, 90, 0), degrees per second added to each world Euler angle
    bool UpDown = false;            // = false; true: the object also bobs
    eng::AnimationCurve behavior;  // height of the bob over time (x3 in world units)

    eng::Vec3 initPos{0};  // (hidden) world position when the component starts

    static constexpr float kTimeDivisor = 5;    // game seconds per curve unit
    static constexpr float kHeightDivisor = 3;  // curve value per world unit of height

    // The bob's height above initPos at `gameTime` seconds.
    float bobHeight(double gameTime) const;

    void reflect(eng::Reflector& r) override;
    void start() override;
    void update() override;
};

}  // namespace game
