/*
 * Stages the customer ending as a chain of coroutines and tweens: the approach, the reaction
 * panel, one reaction, then the result. Buttons and the countdown enter through the same reaction
 * methods, where a shared flag lets only the first request through. The chosen reaction plays its
 * effects on fixed waits and then reports to the manager, whose canLvlFailed flag, not the
 * reaction picked, decides between complete and failed. Scene objects are looked up when needed
 * and tested for null, so an absent one drops its part while the sequence goes on.
 */
#include "game/ending/CustomerEndingRef.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/cakes/CakeFollow.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/ending/CakeDistribution.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/ending/EndingHub.h"
#include "game/runner/Cues.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

// Null without a manager or a player; callers test the result.
PlayerMovement* runner() {
    EndingHub* manager = EndingHub::Instance();
    return manager ? manager->Player.get() : nullptr;
}

CupReference* stack() {
    PlayerMovement* player = runner();
    return player ? player->CakeRef.get() : nullptr;
}

void playReactionSound() {
    Cues::play(SoundType::OnReaction, CustomerEndingRef::kReactionVolume);
}

}  // namespace

// --- Walking to the customers ---

void CustomerEndingRef::OnEndingStart() {
    if (PlayerMovement* player = runner())
        if (eng::Transform* point = playerPoint.get()) startRoutine(player->MoveToPoint(point->position()));

    if (CupReference* cakes = stack())
        if (CakeFollow* camera = cakes->CakeCamera.get()) {
            // The tween callbacks run after this method has returned, so they hold a Ref they can
            // test instead of the raw pointer.
            eng::Ref<CakeFollow> rig = camera;
            // Depth and height have separate tweens: the pull back takes 0.5 s, the rise 1 s, and
            // the offset's x is left alone.
            eng::tween::to<float>(
                *camera, [rig] { return rig ? rig->offset.z : 0.0f; },
                [rig](const float& z) {
                    if (rig) rig->offset.z = z;
                },
                kCameraBackZ, 0.5f);
            eng::tween::to<float>(
                *camera, [rig] { return rig ? rig->offset.y : 0.0f; },
                [rig](const float& y) {
                    if (rig) rig->offset.y = y;
                },
                kCameraUpY, 1.0f);
        }

    if (EndingHub* manager = EndingHub::Instance()) setActive(manager->GamePlayScreen, false);
}

// --- The reaction phase ---

eng::Routine CustomerEndingRef::OnLastCustomer() {
    if (PlayerMovement* player = runner()) {
        player->CanMoveForword = false;
        // The target is relative to where the hands are now: from z = 40 they go to 35. The move
        // takes 1 s, so it is over before the panel opens at 2 s.
        if (eng::GameObject* hands = player->Hands.get())
            eng::tween::moveZ(hands->transform(), hands->transform().position().z - kHandsBack, 1.0f);
    }
    setActive(customerCamera, true);
    co_await eng::seconds(kPanelDelay);
    ShowReactionPanel();
}

void CustomerEndingRef::ShowReactionPanel() {
    EndingHub* manager = EndingHub::Instance();
    EndingAnimPanel* panel = manager ? manager->endingAnimation.get() : nullptr;
    if (!panel) return;
    const bool failed = manager->canLvlFailed;
    setActive(panel->BadPanel, failed);
    setActive(panel->GoodPanel, !failed);
    // Activated last, with the right half already chosen. Activation also starts the countdown in
    // the panel's onEnable, which ends in OnTimerCompleted.
    panel->gameObject().setActive(true);
}

void CustomerEndingRef::OnTimerCompleted() {
    // The default reaction follows the cake itself, and a missing cake counts as a good one. If a
    // reaction has already begun, this call changes nothing.
    CupProperties* cake = mainCakeProperty();
    if (cake && cake->IsBadCake())
        Yell();
    else
        Dance();
}

// --- The reactions: only the first one asked for plays ---

void CustomerEndingRef::Dance() {
    if (beginReaction()) startRoutine(DanceReaction());
}
void CustomerEndingRef::Eat() {
    if (beginReaction()) startRoutine(EatReaction());
}
void CustomerEndingRef::GiftBox() {
    if (beginReaction()) startRoutine(GiftReaction());
}
void CustomerEndingRef::Yell() {
    if (beginReaction()) startRoutine(YellReaction());
}
void CustomerEndingRef::Throw() {
    if (beginReaction()) startRoutine(ThrowReaction());
}
void CustomerEndingRef::CakeOnFace() {
    if (beginReaction()) startRoutine(FaceReaction());
}

// The flag is set before the coroutine starts, so a second press in the same frame is turned away
// too. Nothing resets it: each instance plays one reaction.
bool CustomerEndingRef::beginReaction() {
    if (reacting_) return false;
    reacting_ = true;
    return true;
}

eng::Routine CustomerEndingRef::DanceReaction() {
    playReactionSound();
    Cues::show(ParticleType::Happy, lastCustomerPosition() + eng::Vec3(0, 2, 0));
    if (eng::Transform* cake = mainCake()) Cues::show(ParticleType::heartPoof, cake->position() + eng::Vec3(0, 0.2f, -0.3f));
    setActive(heart, true);
    triggerLastCustomer("dance");
    co_await eng::seconds(4);
    IsFailedOrComplete();
}

eng::Routine CustomerEndingRef::YellReaction() {
    playReactionSound();
    Cues::show(ParticleType::AngryBurst, lastCustomerPosition() + eng::Vec3(0, 0, 2));
    triggerLastCustomer("Yell");
    setActive(flame, true);
    co_await eng::seconds(5);
    IsFailedOrComplete();
}

// The waits add up to 4 s: 1 s before the customer eats, 1 s until the mess appears and 2 s before
// the result.
eng::Routine CustomerEndingRef::EatReaction() {
    playReactionSound();
    co_await eng::seconds(1);
    Cues::show(ParticleType::Happy, lastCustomerPosition() + eng::Vec3(0, 2, 0));
    setActive(heart, true);
    triggerLastCustomer("Eat");
    setActive(eatableCake, true);
    co_await eng::seconds(1);
    setActive(eatCakeSplat, true);
    co_await eng::seconds(2);
    IsFailedOrComplete();
}

// The waits alone keep the parts in step: cake and camera set off at 0.5 s and arrive at 1 s, both
// customers are triggered at 2.5 s, the face splat shows at 4.3 s and the result follows at 6.3 s.
eng::Routine CustomerEndingRef::FaceReaction() {
    co_await eng::seconds(0.5f);
    playReactionSound();
    if (eng::Animator* second = SecondCustomer.get()) second->gameObject().setActive(true);
    if (eng::Transform* cake = mainCake())
        if (eng::Transform* bang = bangPoint.get()) eng::tween::move(*cake, bang->position(), 0.5f);
    if (eng::GameObject* camera = customerCamera.get()) eng::tween::moveX(camera->transform(), 0.31f, 0.5f);
    co_await eng::seconds(2);
    Cues::show(ParticleType::Angry, lastCustomerPosition() + eng::Vec3(0, 2, 0));
    triggerLastCustomer("CakeOnFace");
    if (eng::Animator* second = SecondCustomer.get()) second->setTrigger("HeadDown");
    co_await eng::seconds(1.8f);
    setActive(cakeSplat, true);
    co_await eng::seconds(2);
    IsFailedOrComplete();
}

eng::Routine CustomerEndingRef::GiftReaction() {
    playReactionSound();
    // Shrinks from the current scale, so (3, 3, 3) becomes (2, 2, 2), and is done before the gift
    // box appears at 1 s.
    if (eng::Transform* cake = mainCake()) eng::tween::scale(*cake, cake->localScale() / 1.5f, 0.5f);
    co_await eng::seconds(1);
    Cues::show(ParticleType::Happy, lastCustomerPosition() + eng::Vec3(0, 2, 0));
    setActive(heart, true);
    setActive(giftBoxAnim, true);
    co_await eng::seconds(4);
    IsFailedOrComplete();
}

// The throw runs on tween callbacks beside this coroutine: the lift starts at 1 s and takes 1.2 s,
// the flight another 0.7 s, so the cake lands at about 2.9 s, well before the result at 6 s.
// Longer tweens need a longer final wait.
eng::Routine CustomerEndingRef::ThrowReaction() {
    co_await eng::seconds(1);
    playReactionSound();
    Cues::show(ParticleType::AngryBurst, lastCustomerPosition() + eng::Vec3(0, 0, 2));
    triggerLastCustomer("Throw");
    eng::Ref<CustomerEndingRef> self = this;
    if (eng::Transform* cake = mainCake())
        eng::tween::move(*cake, cake->position() + eng::Vec3(0, 0.4f, 0.3f), 1.2f)
            .setEase(eng::Ease::OutQuad)
            .onComplete([self] {
                if (CustomerEndingRef* ending = self.get()) ending->ThrowCake();
            });
    co_await eng::seconds(5);
    if (EndingHub* manager = EndingHub::Instance())
        if (eng::Image* splat = manager->Splat.get()) splat->gameObject().setActive(false);
    IsFailedOrComplete();
}

// Called when the lift ends. Without a cake or a target the chain stops here and no splat shows,
// but ThrowReaction still ends the level on its own wait.
void CustomerEndingRef::ThrowCake() {
    eng::Transform* cake = mainCake();
    eng::Transform* target = throwPoint.get();
    if (!cake || !target) return;
    eng::Ref<CustomerEndingRef> self = this;
    eng::tween::move(*cake, target->position(), 0.7f).setEase(eng::Ease::OutQuad).onComplete([self] {
        if (CustomerEndingRef* ending = self.get()) ending->HandleSplat();
    });
    // The turn takes 1 s against the flight's 0.7 s, so it is still under way when the splat
    // appears.
    eng::tween::rotate(*cake, {-90, 0, 0}, 1.0f);
}

// The splat is switched on before the checks, so it still shows, with its colours unchanged, when
// no cream colour can be found.
void CustomerEndingRef::HandleSplat() {
    setActive(Splat, true);
    CupProperties* cake = mainCakeProperty();
    // Index must point into AllObjs: with three entries 0 to 2 pass, and 3 is refused.
    if (!cake || cake->Index < 0 || cake->Index >= static_cast<int>(cake->AllObjs.size())) return;
    // The colour the player sees: a cream painted on the track, else its material's.
    const std::optional<eng::Color> cream = cake->DrawColour(&CupType::FilledCream1, ObjectType::Good);
    if (!cream) return;
    const eng::Color creamColour = *cream;
    if (eng::Image* top = SplatTop.get()) top->color = creamColour;
    if (eng::Image* bottom = SplatBottom.get()) bottom->color = creamColour;
}

// The common end of the six reactions, reached once because only one of them can run.
void CustomerEndingRef::IsFailedOrComplete() {
    EndingHub* manager = EndingHub::Instance();
    if (!manager) return;
    if (manager->canLvlFailed)
        manager->LvlFailOnEnd("FinishAnim");
    else
        manager->LvlComplete();
}

// --- Helpers ---

CakeDistribution* CustomerEndingRef::lastRamp() const {
    // Calling back() on an empty vector is undefined, hence the test; the entry itself may also be
    // null, so callers check the result.
    return allRamps.empty() ? nullptr : allRamps.back().get();
}

// Falls back to this object's own position without a ramp or customer, so the particle effects
// always have a place to appear.
eng::Vec3 CustomerEndingRef::lastCustomerPosition() const {
    CakeDistribution* ramp = lastRamp();
    eng::GameObject* customer = ramp ? ramp->ramp.customer.get() : nullptr;
    return customer ? customer->transform().position() : transform().position();
}

eng::Transform* CustomerEndingRef::mainCake() const {
    CupReference* cakes = stack();
    return cakes ? cakes->MainCake.get() : nullptr;
}

CupProperties* CustomerEndingRef::mainCakeProperty() const {
    CupReference* cakes = stack();
    return cakes ? cakes->mainCakeProperty.get() : nullptr;
}

// The name goes to the animator as written, capitals included ("dance" but "Yell"), so it has to
// match a trigger there.
void CustomerEndingRef::triggerLastCustomer(const char* trigger) const {
    CakeDistribution* ramp = lastRamp();
    if (eng::Animator* customer = ramp ? ramp->ramp.anim.get() : nullptr) customer->setTrigger(trigger);
}

// Treats the reference as optional: an unset one is skipped, so a scene without a flame or heart
// still plays the rest.
void CustomerEndingRef::setActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}

// Lists the designer-set fields only; reacting_ is run-time state and stays out.
void CustomerEndingRef::reflect(eng::Reflector& r) {
    r.field("customerCamera", customerCamera);
    r.field("giftBoxAnim", giftBoxAnim);
    r.field("playerPoint", playerPoint);
    r.field("throwPoint", throwPoint);
    r.field("allRamps", allRamps);
    r.field("Splat", Splat);
    r.field("SplatTop", SplatTop);
    r.field("SplatBottom", SplatBottom);
    r.field("flame", flame);
    r.field("heart", heart);
    r.field("bangPoint", bangPoint);
    r.field("eatableCake", eatableCake);
    r.field("SecondCustomer", SecondCustomer);
    r.field("cakeSplat", cakeSplat);
    r.field("eatCakeSplat", eatCakeSplat);
    r.field("stackPos", stackPos);
    r.field("MovePLayerCurve", MovePLayerCurve);
}

}  // namespace game
