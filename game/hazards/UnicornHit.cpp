/*
 * Swings a figure with tweens until a stack cake presses the button, then plays a strike and a
 * burst. The press runs as a chain of completion callbacks: the button sinks, the bat strikes,
 * Burst ends the swing and hides the figure, and DropItems scatters the items. A missing button or
 * bat shortens the chain but does not break it.
 */
#include "game/hazards/UnicornHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game {

void UnicornHit::start() { SwingingAnimation(); }

// The first tween adds -15 degrees to the pose the pivot has. Only when it completes does the
// endless one begin, so the two do not turn the pivot at once. From a pivot at 0 the first covers
// 15 degrees in 0.5 s and the second 30 degrees in 1 s, the same average speed.
void UnicornHit::SwingingAnimation() {
    eng::Transform* pivot = RotatingPoint.get();
    if (!pivot) return;
    eng::Ref<eng::Transform> target = pivot;
    // Out to one side first, then back and forth between the two for good.
    eng::tween::rotateLocal(*pivot, {0, 0, -kSwingDegrees}, 0.5f, eng::RotateMode::LocalAxisAdd)
        .setEase(eng::Ease::Linear)
        .onComplete([target] {
            if (eng::Transform* p = target.get())
                eng::tween::rotateLocal(*p, {0, 0, kSwingDegrees}, 1)
                    .setEase(eng::Ease::InOutSine)
                    .setLoops(-1, eng::LoopType::Yoyo);
        });
}

void UnicornHit::onTriggerEnter(eng::Collider& other) {
    if (other.compareTag("Player")) ButtonPressAnimation();
}

void UnicornHit::ButtonPressAnimation() {
    eng::Transform* button = InnerButton.get();
    if (!button) {
        BatHitAnimation([this] { Burst(); });
        return;
    }
    // The callbacks run after this method has returned, so they test a Ref to this object before
    // each use.
    eng::Ref<UnicornHit> self(this);
    eng::tween::moveLocalY(*button, kButtonDownY, kButtonSeconds)
        .setEase(eng::Ease::Linear)
        .onComplete([self] {
            if (self) self->BatHitAnimation([self] {
                    if (self) self->Burst();
                });
        });
}

void UnicornHit::BatHitAnimation(std::function<void()> Callback) {
    eng::Transform* bat = Bat.get();
    eng::Transform* pivot = RotatingPoint.get();
    // Without a bat or a pivot the strike is skipped, but Callback still runs, so the burst does
    // not depend on the bat.
    if (!bat || !pivot) {
        if (Callback) Callback();
        return;
    }
    // Parent first: the position and rotation set below are local to the pivot, and the bat then
    // moves with it.
    bat->setParent(pivot);
    bat->setLocalPosition(BadHitPosition);
    eng::tween::rotateLocal(*bat, BatHitRotation, kBatSeconds)
        .setEase(eng::Ease::InBack)
        .onComplete([Callback] {
            if (Callback) Callback();
        });
}

void UnicornHit::Burst() {
    // The swing loops without end and would not finish by itself.
    if (eng::Transform* pivot = RotatingPoint.get()) eng::tween::kill(*pivot);
    // The effects move under this object, so they outlive the figure they burst from.
    auto burst = [this](eng::ParticleSystem* fx) {
        if (!fx) return;
        fx->play();
        fx->transform().setParent(&transform());
    };
    burst(Confetti.get());
    burst(Bang_Fx.get());
    if (eng::Transform* pivot = RotatingPoint.get()) pivot->gameObject().setActive(false);
    DropItems();
}

void UnicornHit::DropItems() {
    const eng::GameObject* prefab = ItemPrefab.get();
    if (!prefab) return;
    for (int i = 0; i < ItemsQuantity; ++i) {
        eng::GameObject& item = world().instantiate(*prefab, transform().parent());
        // The item shares this object's parent, so copying the local position puts it exactly
        // where this object stands.
        item.transform().setLocalPosition(transform().localPosition());
        item.transform().setLocalScale(eng::Vec3(1));
        item.setActive(true);
        // Each component lies between -1 and 1, and the vertical one is not used because items end
        // at local height 0. With r.x = 0.4 and r.z = 0.5 an item lands 0.6 units sideways and
        // 2.25 along.
        const eng::Vec3 r = world().random().insideUnitSphere();
        const eng::Vec3 at = item.transform().localPosition();
        eng::tween::moveLocal(item.transform(), {at.x + kScatterSideways * r.x, 0, at.z + kScatterAlong * r.z},
                              kScatterSeconds)
            .setEase(eng::Ease::Linear);
    }
}

void UnicornHit::reflect(eng::Reflector& r) {
    r.field("RotatingPoint", RotatingPoint);
    r.field("Bat", Bat);
    r.field("BatHitRotation", BatHitRotation);
    r.field("BadHitPosition", BadHitPosition);
    r.field("InnerButton", InnerButton);
    r.field("Confetti", Confetti);
    r.field("Bang_Fx", Bang_Fx);
    r.field("ItemPrefab", ItemPrefab);
    r.field("ItemsQuantity", ItemsQuantity, {0, 100});
}

}  // namespace game
