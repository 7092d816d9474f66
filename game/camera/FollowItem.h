#pragma once
// A smoothed follow of an object along the track: the depth is kept at a
// fixed distance ahead of it, the height stays where it started, and only the
// sideways position slides after it, never further from it than the stack
// lets one cake be from the cake behind it (`maxDistance`), nor off the road
// (the runner's `RampWidth`). Nothing in the run calls it; a scene may.
#include "engine/core/Component.h"

namespace game {

class CupReference;

class FollowItem : public eng::ComponentOf<FollowItem> {
public:
    eng::Ref<CupReference> manager;        // the stack, found at start (shown read-only)
    eng::Ref<eng::Transform> ObjtoFollow;  // what is followed
    float Diff = 0;                        // how far ahead of it along z, world units
    eng::Vec3 velocity{1, 1, 1};           // smoothing state

    void start() override;
    void LerpMethod();

    float sideLimit() const { return width; }

    void reflect(eng::Reflector& r) override;

private:
    static constexpr float kSmoothFrames = 3;  // smoothing time in frame times

    eng::Vec3 desirePos{0};
    float width = 0;  // half the road's width, from the runner
};

}  // namespace game
