#pragma once
// Pulls a camera back on screens narrower than 3:4, so a tall phone sees as
// much of the track's width as a tablet: the camera's offset becomes the
// authored offset plus (0, 0, z), z from ScreenFit (shift 5): -1.25 at 9:16,
// about -1.92 at 9:19.5, 0 at 3:4 and wider. The shift is along the camera's
// own forward axis. A window that changes shape is adjusted again.
#include "engine/core/Component.h"
#include "engine/graphics/CameraOffset.h"

namespace game {

class HightAdjust : public eng::ComponentOf<HightAdjust> {
public:
    static constexpr float kShift = 5;

    void start() override;
    void update() override;
    void adjustHeight();

    // The pull-back last applied (0, 0, z).
    const eng::Vec3& pullBack() const { return Offset; }

private:
    eng::Ref<eng::CameraOffset> cam;  // the camera's offset extension on this object, found at start
    eng::Vec3 Offset{0};
    eng::Vec3 init{0};                // the authored offset, found at start
    eng::Vec2 screen_{0};             // the screen the offset was fitted to, pixels
};

}  // namespace game
