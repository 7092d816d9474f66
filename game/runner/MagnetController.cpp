/*
 * Runs a countdown in which enabling refills Timer and the bar, update drains both, and reaching
 * zero switches the object itself off.
 */
#include "game/runner/MagnetController.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace game {

void MagnetController::reflect(eng::Reflector& r) {
    r.field("MagneFillBar", MagneFillBar);
    r.field("MagneFillImg", MagneFillImg);
    r.field("TotalTime", TotalTime, {0, 600});
}

void MagnetController::onEnable() {
    Timer = TotalTime;
    if (eng::GameObject* bar = MagneFillBar.get()) bar->setActive(true);
    if (eng::Image* fill = MagneFillImg.get()) fill->setFillAmount(1);
}

void MagnetController::update() {
    // Zero is let through, so a magnet with TotalTime 0 still reaches the switch-off below.
    if (Timer < 0) return;
    // After 15 of 20 seconds, 5 are left and the fill reads 0.25.
    Timer -= time().deltaTime;
    // A magnet of no duration shows an empty bar rather than dividing by zero.
    if (eng::Image* fill = MagneFillImg.get()) fill->setFillAmount(TotalTime > 0 ? Timer / TotalTime : 0);
    if (Timer <= 0) {
        if (eng::GameObject* bar = MagneFillBar.get()) bar->setActive(false);
        gameObject().setActive(false);
    }
}

}  // namespace game
