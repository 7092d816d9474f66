/*
 * Turns a trigger contact with a "Player" object into the effect of the pickup's kind, then hides
 * the pickup if its flags ask for it. onTriggerEnter filters the contact and passes it to
 * ApplyEffect, which finds the runner and the stack through RunHub, hands the work to them or to
 * the touched cake, and reports whether it acted. HideAfterUse runs only after a true result.
 * Three static tests decide the preconditions, the shake and the trigger switch-off of a kind, so
 * a new kind has to be placed in those as well as in the switch of ApplyEffect.
 */
#include "game/cakes/Pickable_Cup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/cakes/CupReference.h"
#include "game/runner/RunHub.h"
#include "game/runner/ExtraPath.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/Vibration.h"
#include "game/track/MachineMovement.h"

namespace game {

namespace {
constexpr float kDoorOpenSeconds = 0.5f;
const eng::Vec3 kRightDoorOpen{0, 90, 0};
const eng::Vec3 kLeftDoorOpen{0, -90, 0};
}  // namespace

// A kind not listed here counts as needing both the cake and the stack, and ApplyEffect drops its
// contact when either is missing. The listed kinds check the pointers they use in their own case.
bool Pickable_Cup::UsesTouchedCake(PickableCupType kind) {
    switch (kind) {
        case PickableCupType::IncreaseMold:
        case PickableCupType::Hurdle:
        case PickableCupType::extraPath:
        case PickableCupType::Fall:
        case PickableCupType::None:
            return false;
        default:
            return true;
    }
}

// Kinds left out keep their trigger on, so they can act again for the next cake.
bool Pickable_Cup::IsOneShot(PickableCupType kind) {
    switch (kind) {
        case PickableCupType::House:
        case PickableCupType::Rainbow:
        case PickableCupType::RainbowTopping:
        case PickableCupType::Unicorn:
        case PickableCupType::Pumpkin:
        case PickableCupType::Wings:
            return true;
        default:
            return false;
    }
}

// The kinds listed here also pass UsesTouchedCake, so the phone shakes only once the cake and the
// stack are known to exist. Colour and sell gates fall to the default and cause no shake here.
bool Pickable_Cup::ShakesWhenBad(PickableCupType kind) {
    switch (kind) {
        case PickableCupType::Fill:
        case PickableCupType::Bake:
        case PickableCupType::Bunties:
        case PickableCupType::ChocoStick:
        case PickableCupType::ChocoChips:
        case PickableCupType::Oreos:
        case PickableCupType::Cherry:
        case PickableCupType::RoundTopping:
        case PickableCupType::Star:
        case PickableCupType::Lollipop:
        case PickableCupType::Sprinkle:
        case PickableCupType::Strawberry:
            return true;
        default:
            return false;
    }
}

void Pickable_Cup::ShakeForBad(eng::World& world, ObjectType objType) {
    // For any other type no random number is drawn either, so the world's random sequence does not
    // move on.
    if (objType == ObjectType::Bad) Vibration::Vibrate(world, world.random().range(25, 40));
}

void Pickable_Cup::awake() { SetOnProbability(); }

void Pickable_Cup::SetOnProbability() {
    // Other kinds and fixed obstacles keep the active state they were laid out with.
    if (PickType != PickableCupType::Hurdle || isDefined) return;
    RunHub* manager = RunHub::Instance();
    // Without a game manager there is no level to ask; the obstacle stays as laid out.
    if (!manager) return;
    const int difficulty = manager->levelDifficulty();
    // With a parent set, the whole group under it appears or disappears together; otherwise the
    // obstacle switches only its own object.
    eng::GameObject& target = HurrdleParent ? *HurrdleParent : gameObject();
    target.setActive(manager->CheckDifficulty(difficulty));
}

void Pickable_Cup::start() {
    if (isRewarded && adIcon) adIcon->setActive(true);
    // Replaces whatever was set in the field with the collider found on this object.
    colider = getComponent<eng::Collider>();
}

void Pickable_Cup::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag("Player")) return;
    CupProperties* CakeObj = other.getComponent<CupProperties>();
    // Read before the effect runs, because joining the stack can switch PickType to None. Testing
    // PickType afterwards would miss the IncreaseMold case below and could hide the cake that was
    // just added.
    const PickableCupType kindAtContact = PickType;
    if (!ApplyEffect(kindAtContact, other, CakeObj)) return;
    // A loose cake that has just joined the stack is now a stack cake (kind None):
    // it must stay visible whatever its hide flags say.
    if (kindAtContact == PickableCupType::IncreaseMold) return;
    HideAfterUse();
}

bool Pickable_Cup::ApplyEffect(PickableCupType kind, eng::Collider& other, CupProperties* CakeObj) {
    // Each link is null when the one before it is, so one missing object leads to null pointers
    // here rather than a crash. The cases below rely on that.
    RunHub* manager = RunHub::Instance();
    PlayerMovement* player = manager ? manager->Player.get() : nullptr;
    CupReference* stack = player ? player->CakeRef.get() : nullptr;
    const int amount = cashAnimValue;

    // Every "Player" object is a cake of the stack, so a missing one is not a contact.
    if (UsesTouchedCake(kind) && (!CakeObj || !stack)) return false;

    // Captures by reference, which is fine only while it is called inside this contact; it must
    // not be stored for later.
    auto cashLabel = [&] {
        if (manager) manager->cashLabel(other.transform(), amount, static_cast<int>(objType));
    };

    // The touched cake is there for every decoration gate (checked above).
    if (ShakesWhenBad(kind)) ShakeForBad(world(), objType);

    switch (kind) {
        case PickableCupType::IncreaseMold:
            if (!stack) return false;
            if (!cakeProperty) {
                eng::log::error("Pickable_Cup on '" + name() + "': kind IncreaseMold without cakeProperty; nothing joins");
                return false;
            }
            stack->IncreaseMold(cakeProperty.get());
            cashLabel();
            break;
        case PickableCupType::Fill:
            CakeObj->Fill(objType, amount);
            // Only a good gate sets its machine moving, and only if the object has one; a bad gate
            // still fills the cake.
            if (objType == ObjectType::Good)
                if (auto* machine = getComponent<MachineMovement>()) machine->StartMoving();
            break;
        case PickableCupType::Bake:
            CakeObj->Bake(objType, amount);
            break;
        case PickableCupType::ChangeColor:
            // Goes through the stack, not straight to the cake, and passes the cream layer too;
            // the BreadColor case passes no layer.
            stack->ChangeColor(CakeObj, newColor, objType, layerToColor, amount);
            break;
        case PickableCupType::Bunties:
            CakeObj->Buntie(objType, amount);
            break;
        case PickableCupType::Cherry:
            CakeObj->Cherry(objType, amount);
            break;
        case PickableCupType::ChocoChips:
            CakeObj->ChocoChips(objType, amount);
            break;
        case PickableCupType::ChocoStick:
            CakeObj->ChocoStick(objType, amount);
            break;
        case PickableCupType::Hurdle:
            if (!player) return false;
            // Set before the Hurdle call, so code run by that call can already find which obstacle
            // was hit.
            player->HittedHurdle = &gameObject();
            player->Hurdle(other.transform());
            cashLabel();
            break;
        case PickableCupType::RoundTopping:
            CakeObj->RoundTopping(objType, amount);
            break;
        case PickableCupType::Star:
            CakeObj->Star(objType, amount);
            break;
        case PickableCupType::None:
            break;
        case PickableCupType::Lollipop:
            CakeObj->Lollipop(objType, amount);
            break;
        case PickableCupType::House:
            stack->Chef(CakeObj, amount, isRewarded);
            // Each door is optional. The trigger goes off at the end of this same contact, so
            // later cakes do not start the swing again.
            if (rightDoor) eng::tween::rotate(rightDoor->transform(), kRightDoorOpen, kDoorOpenSeconds);
            if (leftDoor) eng::tween::rotate(leftDoor->transform(), kLeftDoorOpen, kDoorOpenSeconds);
            break;
        case PickableCupType::Rainbow:
            stack->Rainbow(CakeObj, objType, amount, isRewarded);
            break;
        case PickableCupType::extraPath:
            if (!player) return false;
            if (auto* path = getComponent<ExtraPath>()) {
                player->ExtraPath(*path);
            } else {
                // Logged but not treated as a failed contact: the function still returns true,
                // unlike the case without a player.
                eng::log::error("Pickable_Cup on '" + name() + "': kind extraPath without an ExtraPath on its object; "
                                "the runner stays on the track");
            }
            break;
        case PickableCupType::Fall:
            if (!stack) return false;
            // Neither the touched cake nor the coin amount is passed; the stack works out the fall
            // by itself.
            stack->Fall();
            break;
        case PickableCupType::Sprinkle:
            CakeObj->Sprinkle(objType, amount);
            break;
        case PickableCupType::Strawberry:
            CakeObj->Strawberry(objType, amount);
            break;
        case PickableCupType::Sell:
            stack->Sell(CakeObj, amount, cakeMovePoint.get());
            break;
        case PickableCupType::RainbowTopping:
            stack->RainbowTopping(CakeObj, amount, isRewarded);
            break;
        case PickableCupType::Unicorn:
            stack->Unicorn(CakeObj, amount, isRewarded);
            break;
        case PickableCupType::Pumpkin:
            stack->Pumpkin(CakeObj, amount, isRewarded);
            break;
        case PickableCupType::Wings:
            stack->Wings(CakeObj, amount, isRewarded);
            break;
        case PickableCupType::BreadColor:
            stack->ChangeBreadColor(CakeObj, newColor, objType, amount);
            break;
        case PickableCupType::Oreos:
            CakeObj->Oreos(objType, amount);
            break;
    }

    // A whole-stack machine fires once per run, however many cakes pass. A pickup
    // touched before it started has not taken its collider yet.
    if (IsOneShot(kind)) {
        // Reached only when the effect was applied. The early returns above leave the trigger on,
        // so a contact that failed does not use up the machine.
        if (!colider) colider = getComponent<eng::Collider>();
        if (colider) colider->setEnabled(false);
    }
    return true;
}

void Pickable_Cup::HideAfterUse() {
    // An obstacle stays visible after a hit even with canDestroy set, so the cakes behind can
    // still run into it.
    if (PickType == PickableCupType::IncreaseMold || PickType == PickableCupType::Hurdle) return;
    if (!canDestroy) return;
    // With both flags set and two children, only child 0 goes; the second child and the object
    // itself stay active. With no children, the flag has no effect and the whole object is hidden.
    if (DestroyChild && transform().childCount() > 0) {
        transform().child(0)->gameObject().setActive(false);
    } else {
        gameObject().setActive(false);
    }
}

// The strings are separate from the member names, so renaming a member does not change the name
// the reflector sees.
void Pickable_Cup::reflect(eng::Reflector& r) {
    r.field("PickType", PickType);
    r.field("objType", objType);
    r.field("canDestroy", canDestroy);
    r.field("DestroyChild", DestroyChild);
    r.field("newColor", newColor);
    r.field("layerToColor", layerToColor);
    r.field("rightDoor", rightDoor);
    r.field("leftDoor", leftDoor);
    r.field("cakeMovePoint", cakeMovePoint);
    r.field("HurrdleParent", HurrdleParent);
    r.field("isDefined", isDefined);
    r.field("cakeProperty", cakeProperty);
    r.field("isRewarded", isRewarded);
    r.field("index", index);
    r.field("cashAnimValue", cashAnimValue);
    r.field("adIcon", adIcon);
    r.field("colider", colider);
}

}  // namespace game
