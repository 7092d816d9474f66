/*
 * Runs a looping drip on pooled droplets. Start fills the pool, while enabling starts a routine
 * that asks for a free droplet, waits Frequency seconds and asks again. Each droplet then follows
 * its own chain of tweens, apart from the routine: swell and sag, fall, reset. The reset
 * deactivates it, which is the one release step between two uses.
 */
#include "game/track/ColorDropper.h"

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game {

void ColorDropper::reflect(eng::Reflector& r) {
    r.field("DropletPrefab", DropletPrefab);
    r.field("DropingPoint", DropingPoint);
    r.field("DropletsCapacity", DropletsCapacity, {0, 64});
    r.field("Frequency", Frequency, {0.05f, 60});
    r.field("MinScale", MinScale);
    r.field("MaxScale", MaxScale);
    r.field("Fx", Fx);
    r.field("EasingCurve", EasingCurve);
}

void ColorDropper::start() { SetupDroplets(); }

// Stopping first keeps a single loop per dropper. The loop drops before it waits, so enabling
// tries a droplet at once.
void ColorDropper::onEnable() {
    stopAllRoutines();
    startRoutine(LoopingAnim());
}

// Disabling the dropper alone would leave its sequence running; the rhythm
// belongs to an enabled dropper. Droplets under way finish their tweens.
void ColorDropper::onDisable() { stopAllRoutines(); }

void ColorDropper::SetupDroplets() {
    pool_.clear();
    PlacedDroplets.clear();
    eng::Transform* prefab = DropletPrefab.get();
    if (!prefab || DropletsCapacity <= 0) return;
    pool_.fill(prefab->gameObject(), DropletsCapacity, &transform());
    // The droplets are parented to this object, so the nozzle's local position fits them when
    // DropingPoint has the same parent.
    const eng::Vec3 nozzle = DropingPoint ? DropingPoint->localPosition() : eng::Vec3(0);
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        eng::Transform& droplet = pool_.entry(i)->transform();
        droplet.setLocalPosition(nozzle);
        droplet.setLocalEulerAngles(prefab->localEulerAngles());
        PlacedDroplets.emplace_back(&droplet);
    }
}

eng::Routine ColorDropper::LoopingAnim() {
    // A rhythm of no interval would drop every frame; the range keeps it above zero.
    for (;;) {
        StartDropping();
        co_await eng::seconds(Frequency);
    }
}

void ColorDropper::StartDropping() {
    // With Frequency 1, a pool of 2 misses no tick: the droplet sent at 0 s is back at 1.75 s,
    // before the tick at 2 s. A pool of 1 misses the tick at 1 s.
    eng::GameObject* free = pool_.request();
    if (!free) return;
    free->setActive(true);
    DropletDroppingAnimation(free->transform());
}

void ColorDropper::DropletDroppingAnimation(eng::Transform& droplet) {
    eng::tween::moveY(droplet, droplet.position().y - kSagDistance, kFormSeconds).setEase(eng::Ease::Linear);
    droplet.setLocalScale(eng::Vec3(MinScale));
    // The dropper or the droplet may be destroyed before a tween ends, so the callbacks capture
    // Refs and test them before use.
    eng::Ref<ColorDropper> self(this);
    eng::Ref<eng::Transform> target(&droplet);
    eng::tween::scale(droplet, MaxScale, kFormSeconds).setEase(eng::Ease::Linear).onComplete([self, target] {
        ColorDropper* dropper = self.get();
        eng::Transform* drop = target.get();
        if (!dropper || !drop) return;
        eng::tween::moveY(*drop, 0, kFallSeconds).setEase(dropper->EasingCurve).onComplete([self, target] {
            if (ColorDropper* d = self.get())
                if (eng::Transform* t = target.get()) d->ResetDroplet(*t);
        });
    });
}

void ColorDropper::ResetDroplet(eng::Transform& droplet) {
    if (eng::ParticleSystem* splash = Fx.get()) splash->play();
    // The droplet must be back at the nozzle before its next use, because the next sag is measured
    // from its current world y.
    droplet.setLocalPosition(DropingPoint ? DropingPoint->localPosition() : eng::Vec3(0));
    droplet.gameObject().setActive(false);
}

}  // namespace game
