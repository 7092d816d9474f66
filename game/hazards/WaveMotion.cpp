/*
 * Sweeps a list of transforms from side to side with tweens and records when each one's endless
 * sweep begins. WaveAnimation hands out the delays, and SingleWaveAnim chains the sweep to the end
 * of the first move.
 */
#include "game/hazards/WaveMotion.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace game {

void WaveMotion::start() { WaveAnimation(); }

void WaveMotion::WaveAnimation() {
    // Sized before the tweens start, because their callbacks write to it by item index. An unset
    // item keeps its -1.
    sweepStartedAt_.assign(Items.size(), -1);
    for (std::size_t i = 0; i < Items.size(); ++i) SingleWaveAnim(i, kStagger * static_cast<float>(i));
}

void WaveMotion::SingleWaveAnim(std::size_t item, float delay) {
    eng::Transform* t = Items[item].get();
    if (!t) return;
    eng::Ref<WaveMotion> self(this);
    eng::Ref<eng::Transform> target = t;
    eng::tween::moveX(*t, -XLimit, kToEdge)
        .setEase(eng::Ease::Linear)
        .setDelay(delay)
        .onComplete([self, target, item] {
            eng::Transform* at = target.get();
            if (!self || !at) return;
            self->sweepStartedAt_[item] = self->time().time;
            eng::tween::moveX(*at, self->XLimit, kSweepSeconds)
                .setEase(eng::Ease::Linear)
                .setLoops(-1, eng::LoopType::Yoyo);
        });
}

void WaveMotion::reflect(eng::Reflector& r) {
    r.field("Items", Items);
    r.field("XLimit", XLimit, {0, 10});
}

}  // namespace game
