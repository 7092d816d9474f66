/*
 * Handles a cake from the moment it touches a ramp's trigger to the end of its delivery.
 * onTriggerEnter draws the cash, takes the cake off the stack and starts the tweens; when the move
 * ends, HandleCake decides what follows. The two steps share isMainCake and isBadCake, which are
 * set on entry and read on arrival. The last ramp differs: while other cakes remain in the stack
 * it hands over to the pile and returns early.
 */
#include "game/ending/CakeDistribution.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/ending/CashAnim.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingHub.h"
#include "game/runner/Cues.h"
#include "game/services/Vibration.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

PlayerMovement* runner() {
    EndingHub* manager = EndingHub::Instance();
    return manager ? manager->Player.get() : nullptr;
}

CupReference* stackOf(PlayerMovement* player) { return player ? player->CakeRef.get() : nullptr; }

}  // namespace

void CakeDistribution::start() {
    // Kept from the start rather than read at flash time, so a flash returns to the resting
    // colour.
    if (eng::MeshRenderer* surface = ramp.rampMaterial.get()) c = surface->material().color();
}

void CakeDistribution::onTriggerEnter(eng::Collider& other) {
    Vibration::Vibrate(world(), kVibrateMs);
    eng::GameObject& body = other.gameObject();
    if (!body.compareTag("Player")) return;

    CupProperties* cake = body.getComponent<CupProperties>();
    if (cake && cake->IsBadCake()) {
        type = static_cast<int>(ObjectType::Bad);
        isBadCake = true;
        // The upper bound is exclusive, so + 1 lets -50 be drawn; the good range below ends at
        // 149.
        cash = world().random().range(kBadCashMin, kBadCashMax + 1);
    } else {
        type = static_cast<int>(ObjectType::Good);
        cash = world().random().range(kGoodCashMin, kGoodCashMax);
    }
    Cues::play(SoundType::distribution, kSoundVolume);

    PlayerMovement* player = runner();
    CupReference* stack = stackOf(player);
    eng::Transform& cakeTransform = body.transform();

    if (isLast && stack && !stack->AllObjsToFollow.empty()) {
        // The last ramp stays open: every cake before the main cake goes onto the pile.
        CustomerEndingRef* ending = EndingHub::Instance() ? EndingHub::Instance()->customerEnding.get() : nullptr;
        // An ending found among this ramp's parents takes precedence over the hub's.
        if (CustomerEndingRef* own = gameObject().getComponentInParent<CustomerEndingRef>()) ending = own;
        stack->CreatingVerticalStack(ending ? ending->stackPos.get() : nullptr);
        // Returning here skips the delivery and leaves the trigger enabled for the next cake.
        return;
    }

    // isMainCake has to be set before the move below completes, because HandleCake reads it on
    // arrival to end the level.
    if (stack && stack->MainCake.get() == &cakeTransform) {
        isMainCake = true;
        if (player) player->TempStop = true;
        cakeTransform.setParent(nullptr, true);
    }
    if (stack) stack->SeperateMold(&cakeTransform);

    eng::Transform* restPoint = ramp.DeliveryCakePos.get();
    if (restPoint) {
        // The cake may be destroyed during the move, so the callback holds a reference and checks
        // it before use.
        eng::Ref<eng::GameObject> delivered = &body;
        eng::tween::move(cakeTransform, restPoint->position(), kDeliverSeconds)
            .setEase(eng::Ease::OutCubic)
            .onComplete([this, delivered] {
                if (eng::GameObject* arrived = delivered.get()) HandleCake(*arrived);
            });
    }
    eng::tween::scale(cakeTransform, cakeTransform.localScale() * 0.5f, kShrinkSeconds).setEase(eng::Ease::OutCubic);
    if (restPoint) cakeTransform.setParent(restPoint, true);

    // One delivery closes the ramp: with its trigger off, the next cake passes on to another ramp.
    if (eng::BoxCollider* trigger = ramp.rampCollider.get()) trigger->setEnabled(false);
    flashRamp();
    if (!isLast)
        if (eng::Animator* customer = ramp.anim.get()) customer->setTrigger("Catch");
    if (CashAnim* labels = CashAnim::Instance()) labels->Generate(restPoint, cash, type);
}

// Chains two tweens, to white and then back to the stored colour, each kFlashSeconds long, so a
// flash lasts one second.
void CakeDistribution::flashRamp() {
    eng::MeshRenderer* surface = ramp.rampMaterial.get();
    if (!surface) return;
    // The renderer's own material: the other ramps share the authored one.
    eng::Ref<eng::MeshRenderer> target = surface;
    auto get = [target] { return target ? target->material().color() : eng::Color::white(); };
    auto set = [target](const eng::Color& col) {
        if (target) target->material().setColor(col);
    };
    // Copied to a local so that the second tween does not read this component when it starts.
    const eng::Color rest = c;
    eng::tween::to<eng::Color>(*surface, get, set, eng::Color::white(), kFlashSeconds)
        .onComplete([target, get, set, rest] {
            if (target) eng::tween::to<eng::Color>(*target, get, set, rest, kFlashSeconds);
        });
}

// Runs when the cake reaches its rest point. The last ramp starts the customers' reaction,
// detaches the player's Hands and stops there. On other ramps the main cake schedules the end of
// the level and a bad cake is thrown; a cake that is both gets both.
void CakeDistribution::HandleCake(eng::GameObject& other) {
    EndingHub* manager = EndingHub::Instance();
    if (isLast) {
        CustomerEndingRef* ending = manager ? manager->customerEnding.get() : nullptr;
        if (CustomerEndingRef* own = gameObject().getComponentInParent<CustomerEndingRef>()) ending = own;
        if (ending) startRoutine(ending->OnLastCustomer());
        if (PlayerMovement* player = runner())
            if (eng::GameObject* hands = player->Hands.get()) hands->transform().setParent(nullptr, true);
        return;
    }
    if (isMainCake && manager) {
        // The hub is looked up again when the delay ends, since it may be gone by then.
        eng::Ref<EndingHub> hub = manager;
        startRoutine(EndingHub::Delay(
            [hub] {
                EndingHub* m = hub.get();
                if (!m) return;
                // canLvlFailed is read after the delay, so the outcome follows its value at that
                // moment; the player is stopped after either result.
                if (m->canLvlFailed)
                    m->LvlFailOnEnd("BeforeAnim");
                else
                    m->LvlComplete();
                if (PlayerMovement* player = m->Player.get()) player->Stop();
            },
            0.0f));
    }
    if (isBadCake) {
        eng::Transform& cake = other.transform();
        // Detached from the rest point first, so the throw no longer depends on the ramp's
        // transform.
        cake.setParent(nullptr, true);
        eng::Transform* landing = ThrowPoint.get();
        // Without a ThrowPoint the bad cake stays where it was delivered, and no splat is shown.
        if (!landing) return;
        eng::Ref<eng::GameObject> thrown = &other;
        eng::Ref<eng::GameObject> splat = cakeSplat;
        eng::tween::move(cake, landing->position(), kThrowSeconds)
            .setEase(eng::Ease::OutSine)
            .onComplete([thrown, splat] {
                // The splat appears in the same callback that hides the cake, so one replaces the
                // other at the landing point.
                if (eng::GameObject* s = splat.get()) s->setActive(true);
                if (eng::GameObject* t = thrown.get()) t->setActive(false);
            });
        // Lasts as long as the move, so the 60 degree turn finishes as the cake lands.
        eng::tween::rotate(cake, {0, 0, kThrowSpinDegrees}, kThrowSeconds, eng::RotateMode::LocalAxisAdd);
    }
}

void CakeDistribution::reflect(eng::Reflector& r) {
    r.field("ramp", ramp);
    r.field("isLast", isLast);
    r.field("ThrowPoint", ThrowPoint);
    r.field("cakeSplat", cakeSplat);
    r.field("isMainCake", isMainCake);
    r.field("c", c);
    r.field("cash", cash);
    r.field("type", type);
    r.field("isBadCake", isBadCake);
}

}  // namespace game
