#include "game/ending/MoveCoins.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ending/CashScreenPoint.h"

namespace game {

void MoveCoins::reflect(eng::Reflector& r) {
    r.field("speed", speed);
    r.field("target", target);
    r.field("IsWordPosition", IsWordPosition);
    r.field("Delay", Delay);
    r.field("behavior", behavior);
    r.field("RT", RT);
    r.field("startMove", startMove);
}

void MoveCoins::awake() {
    if (!RT) RT = getComponent<eng::RectTransform>();
}

void MoveCoins::Move(const eng::Vec3& pos) {
    transform().setLocalPosition(pos);
    transform().setLocalScale(eng::Vec3(1));
    // A coin sent again before it landed starts over rather than flying twice.
    stopRoutine(flight_);
    flight_ = startRoutine(WaitingToMove());
}

std::optional<eng::Vec3> MoveCoins::destination() const {
    eng::Transform* goal = target.get();
    if (!goal) return std::nullopt;
    const float z = transform().position().z;
    if (IsWordPosition) return screenPointOf(world(), goal->position(), z);
    // An interface element: its world position is already in screen pixels.
    const eng::Vec3 p = goal->position();
    return eng::Vec3(p.x, p.y, z);
}

eng::Routine MoveCoins::WaitingToMove() {
    eng::Transform& self = transform();

    // Pop in.
    eng::Vec3 s = self.localScale();
    float t = 0;
    while (t < 1) {
        t += time().deltaTime * kPopRate;
        self.setLocalScale(s * eng::math::clamp01(t));
        co_await eng::nextFrame();
    }

    co_await eng::seconds(Delay);

    // Fly. The destination is read every frame, so a moving target is followed;
    // without one the coin stays where it popped in.
    const eng::Vec3 p0 = self.position();
    eng::Vec3 end = p0;
    t = 0;
    while (t < 1) {
        // A speed of zero or less would never arrive: such a coin lands at once.
        t += speed > 0 ? time().deltaTime * speed : 1;
        if (auto d = destination()) end = *d;
        self.setPosition(p0 + (end - p0) * behavior.evaluate(t));
        co_await eng::nextFrame();
    }

    // Shrink away; a coin heading for a world object stays over it.
    s = self.localScale();
    t = 0;
    while (t < 1) {
        t += time().deltaTime * kShrinkRate;
        if (IsWordPosition)
            if (auto d = destination()) self.setPosition(*d);
        self.setLocalScale(s * (1 - eng::math::clamp01(t)));
        co_await eng::nextFrame();
    }

    gameObject().setActive(false);
}

}  // namespace game
