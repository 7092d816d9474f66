/*
 * Replays a slide on every enabling: the first records the starting position, later ones restore
 * it before Slide runs.
 */
#include "game/ending/MoveUi.h"

#include "engine/core/World.h"

namespace game {

void MoveUi::reflect(eng::Reflector& r) {
    r.field("TargetPostion", TargetPostion);
    r.field("delay", delay);
    r.field("curve", curve);
}

void MoveUi::onEnable() {
    // Recorded once only: after a slide the element may stand at the target, which would otherwise
    // become the new start.
    if (!flag) initPos = transform().position();
    else transform().setPosition(initPos);
    flag = true;
    startRoutine(Slide());
}

eng::Routine MoveUi::Slide() {
    co_await eng::seconds(delay);
    eng::Transform& self = transform();
    float t = 0;
    while (t < 1) {
        t += time().deltaTime;
        // Without a target there is nowhere to go: the element stays put.
        if (eng::Transform* goal = TargetPostion.get())
            self.setPosition(initPos + (goal->position() - initPos) * curve.evaluate(t));
        co_await eng::nextFrame();
    }
}

}  // namespace game
