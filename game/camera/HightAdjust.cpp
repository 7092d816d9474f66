/*
 * Fits the camera offset at start, then again whenever update finds a screen size other than the
 * one last fitted.
 */
#include "game/camera/HightAdjust.h"

#include "game/camera/ScreenFit.h"

namespace game {

void HightAdjust::start() {
    cam = getComponent<eng::CameraOffset>();
    if (eng::CameraOffset* extension = cam.get()) init = extension->offset;
    adjustHeight();
}

void HightAdjust::update() {
    if (camera::screenSize(world()) != screen_) adjustHeight();
}

void HightAdjust::adjustHeight() {
    screen_ = camera::screenSize(world());
    Offset = {0, 0, camera::narrowScreenPullBack(screen_.x, screen_.y, kShift)};
    // Built from the authored offset, so repeated fits replace the pull-back instead of adding up.
    if (eng::CameraOffset* extension = cam.get()) extension->offset = init + Offset;
}

}  // namespace game
