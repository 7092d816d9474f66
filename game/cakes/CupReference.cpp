/*
 * Manages the line of cakes that follows the main cake. AllObjsToFollow holds them in order, the
 * one next to the main cake first and the front cake last; joining appends at the front, and
 * knocks, falls and the pile take from there. LerpMethod places each cake relative to the one
 * before it, so the list order is also the order on the track. Cakes can be destroyed while still
 * listed, so the removing methods first drop empty entries. The waves, falls, untouchable windows
 * and the tiered cake run as routines over several frames and test their references as they go.
 */
#include "game/cakes/CupReference.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/cakes/CakeFollow.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/runner/RunHub.h"
#include "game/runner/Cues.h"
#include "game/services/Vibration.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

constexpr float kJoinSwell = 0.75f;  // Multiplyer of the join pulse
constexpr float kJoinSwellSpeed = 3;
constexpr float kScatterSeconds = 1;
constexpr float kScatterMinX = -1.39f, kScatterMaxX = 1.4f;  // absolute track x
// These are added to the front cake's own z, unlike the x range above, which ignores where the
// cake is.
constexpr float kScatterMinAhead = 2, kScatterMaxAhead = 3;
constexpr float kPileSeconds = 0.5f;
// The cake's scale is divided by this: a cake of scale 1.8 ends at 1.
constexpr float kPileShrink = 1.8f;
constexpr float kTierSeconds = 2;
constexpr float kFigureSeconds = 0.5f;
constexpr std::size_t kTiersForFigure = 3;  // more tiers than this get the figure
// Joined bodies hold their height and never tip over; the follow step moves them.
constexpr eng::RigidbodyConstraints kJoinedConstraints =
    eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation;

void spawnParticle(ParticleType type, const eng::Vec3& at, eng::Transform* parent) {
    Cues::current().particles(type, at, eng::Vec3(0), parent);
}

// The pickup is optional; a cake without one is left as it is.
void setPickType(CupProperties& cake, PickableCupType kind) {
    if (Pickable_Cup* pickup = cake.pickableCake.get()) pickup->PickType = kind;
}

PlayerMovement* runner() {
    RunHub* manager = RunHub::Instance();
    return manager ? manager->Player.get() : nullptr;
}

}  // namespace

// --- Joining ---

void CupReference::IncreaseMold(CupProperties* NewCake) {
    // The main cake is carried by the runner and never follows itself.
    if (!NewCake || NewCake == mainCakeProperty.get() || &NewCake->transform() == MainCake.get()) return;
    eng::GameObject& cakeObject = NewCake->gameObject();
    // The tag goes back to "Untagged" when the cake leaves, in Remove_n_SpawnMold and
    // SeperateMold.
    cakeObject.tag = "Player";

    // Ends up as the body added by this call, or null if the cake already has one. A cake that was
    // knocked off and collected again is such a case, because leaving the stack does not remove
    // the body.
    rb = nullptr;
    if (!cakeObject.getComponent<eng::Rigidbody>()) {
        eng::Rigidbody& body = cakeObject.addComponent<eng::Rigidbody>();
        body.constraints = kJoinedConstraints;
        body.interpolation = eng::RigidbodyInterpolation::Interpolate;
        // Gravity and collisions do not move a kinematic body, so the follow step alone decides
        // where the cake is. fallDelay switches this off to let a cake drop.
        body.isKinematic = true;
        rb = &body;
    }
    setPickType(*NewCake, PickableCupType::None);
    NewCake->transform().setParent(CakeThings.get(), true);

    tempList = AllObjsToFollow;
    // Appending makes the new cake the front one, which is what frontCake() and the removals go
    // by.
    tempList.emplace_back(NewCake);
    AllObjsToFollow = tempList;

    // The swell starts at the new cake and runs back to the main cake, 0.1 s per cake.
    const std::size_t count = AllObjsToFollow.size();
    std::vector<SwellingCake> wave;
    wave.reserve(count + 1);
    auto swell = [&](CupProperties& cake, eng::Transform& obj, std::size_t step) {
        // Step 0 gives a delay of 0 and is marked as not delayed, so that cake starts on the next
        // frame without its due time being compared.
        const float delay = static_cast<float>(step) * kPulseStepSeconds;
        wave.push_back({&cake, &obj, delay != 0, time().time + delay, {kJoinSwell, kJoinSwellSpeed}});
    };
    // With three cakes listed, the front, middle and rear ones get steps 0, 1 and 2 and the main
    // cake step 3, so it starts after 0.3 s. Testing j before lowering it keeps the unsigned index
    // from wrapping below zero.
    for (std::size_t j = count; j-- > 0;)
        if (CupProperties* cake = AllObjsToFollow[j].get()) swell(*cake, cake->transform(), count - 1 - j);
    if (CupProperties* main = mainCakeProperty.get())
        if (eng::Transform* mainTransform = MainCake.get()) swell(*main, *mainTransform, count);
    // The routine takes the list by value, because the local one ends with this method while the
    // wave runs on for many frames.
    startRoutine(joinSwell(std::move(wave)));

    spawnParticle(ParticleType::ItemPick, NewCake->transform().position() + eng::Vec3(0, 0.5f, 0),
                  &NewCake->transform());
    Cues::play(SoundType::PickGoodObj, 1);
    // A cake that was already on the stack was appended a second time above; the repeat is struck
    // out here and the cake keeps its earlier place.
    CheckDupplicate();
    vibrate(25, 40);
}

eng::Routine CupReference::joinSwell(std::vector<SwellingCake> wave) {
    // Each cake swells as its own pulse would: from the first frame its delay has
    // passed (never the frame of the join), one step a frame until t passes 1.
    // The cakes take their steps in the order they were listed, front cake first.
    for (bool swelling = true; swelling;) {
        co_await eng::nextFrame();
        // Set again by any cake that is still waiting or pulsing; when none does, the loop ends
        // without another wait.
        swelling = false;
        for (SwellingCake& c : wave) {
            if (c.over) continue;
            if (!c.started) {
                // The epsilon lets a cake start when the clock is a rounding error short of its
                // due time, instead of a whole frame late. Once started, its due time is not
                // looked at again.
                if (c.delayed && time().time + eng::kTimeEpsilon < c.due) {
                    swelling = true;
                    continue;
                }
                c.started = true;
            }
            CupProperties* cake = c.cake.get();
            eng::Transform* obj = c.obj.get();
            // A missing cake or object counts as over and is not stepped, so one lost cake does
            // not stop the rest of the wave.
            c.over = !cake || !obj || !c.pulse.step(*cake, *obj);
            swelling = swelling || !c.over;
        }
    }
}

// Keeps the first place of each cake and the order of the rest: A, B, A becomes A, B.
void CupReference::CheckDupplicate() {
    cakeList.clear();
    for (const eng::Ref<CupProperties>& cake : AllObjsToFollow)
        if (std::find(cakeList.begin(), cakeList.end(), cake) == cakeList.end()) cakeList.push_back(cake);
    AllObjsToFollow = cakeList;
}

void CupReference::AddCakes(int num) {
    CupProperties* prefab = CakePrefab.get();
    if (!prefab) {
        // Asking for no cakes needs no prefab, so a num of 0 or less returns without an error.
        if (num > 0) eng::log::error("CupReference '" + name() + "': AddCakes needs a CakePrefab");
        return;
    }
    for (int i = 0; i < num; ++i) {
        CupProperties& clone = world().instantiate(*prefab);
        // The clone joins before its mould is checked, so one with a wrong Index still takes its
        // place in the stack and just gets no parts switched on.
        IncreaseMold(&clone);
        if (clone.Index < 0 || clone.Index >= static_cast<int>(clone.AllObjs.size())) {
            eng::log::error("CupReference '" + name() + "': cake '" + clone.name() + "' has no mould " +
                            std::to_string(clone.Index));
            continue;
        }
        // These calls switch parts on and leave the isFilled and IsBaked flags as they were.
        clone.ShowPart(&CupType::Cover, ObjectType::Good);
        clone.ShowPart(&CupType::Baked, ObjectType::Good);
    }
}

// --- Taking cakes off ---

CupProperties* CupReference::frontCake() const {
    // Null for an empty stack, and also when the last entry's cake is gone, which is why the
    // callers here run forgetGoneCakes() first.
    return AllObjsToFollow.empty() ? nullptr : AllObjsToFollow.back().get();
}

void CupReference::forgetGoneCakes() {
    // With no entry gone, an empty stack included, both lists stay untouched. Otherwise the
    // survivors are copied over in their old order.
    if (std::all_of(AllObjsToFollow.begin(), AllObjsToFollow.end(), [](const auto& cake) { return bool(cake); }))
        return;
    tempList.clear();
    for (const eng::Ref<CupProperties>& cake : AllObjsToFollow)
        if (cake) tempList.push_back(cake);
    AllObjsToFollow = tempList;
}

void CupReference::KnockMultiple(eng::GameObject* hitedObj, bool canRespawn) {
    if (!hitedObj) return;
    forgetGoneCakes();
    const auto hit = std::find_if(AllObjsToFollow.begin(), AllObjsToFollow.end(),
                                  [hitedObj](const eng::Ref<CupProperties>& cake) {
                                      return cake && &cake->gameObject() == hitedObj;
                                  });
    // An object that is not on the stack, the main cake among them, knocks nothing off.
    if (hit == AllObjsToFollow.end()) return;
    // Each removal takes the front cake, so the front goes first and the hit cake last.
    const auto removals = std::distance(hit, AllObjsToFollow.end());
    // With five cakes and the third one hit, the distance is 3, so the fifth, fourth and third go
    // and two stay. The count is taken beforehand because the first removal replaces the list that
    // hit points into.
    for (auto i = removals; i > 0; --i) Remove_n_SpawnMold(&hitedObj->transform(), canRespawn);
}

void CupReference::Remove_n_SpawnMold(eng::Transform* /*NewCake*/, bool canRespawn) {
    forgetGoneCakes();
    if (AllObjsToFollow.empty()) return;
    // Whatever the caller names, the front cake is the one that goes.
    CupProperties& front = *frontCake();
    eng::Transform& cake = front.transform();
    front.gameObject().tag = "Untagged";
    rb = nullptr;
    cake.setParent(CakeThings.get(), true);
    // Joining set the pick type to None; only a cake that may respawn becomes a pickup again and
    // is thrown ahead. Otherwise it just leaves the list.
    if (canRespawn) {
        setPickType(front, PickableCupType::IncreaseMold);
        eng::Random& random = world().random();
        const eng::Vec3 at = cake.position();
        const float x = random.range(kScatterMinX, kScatterMaxX);
        // A cake at z 50 comes down between 52 and 53, at the height it had.
        const float z = at.z + random.range(kScatterMinAhead, kScatterMaxAhead);
        eng::tween::move(cake, {x, at.y, z}, kScatterSeconds).setEase(eng::Ease::OutCubic);
    }
    // The stack is known not to be empty here, so end() - 1 exists. Dropping the last entry makes
    // the cake behind it the new front.
    tempList.assign(AllObjsToFollow.begin(), AllObjsToFollow.end() - 1);
    AllObjsToFollow = tempList;
}

void CupReference::SeperateMold(eng::Transform* NewCake) {
    forgetGoneCakes();
    if (!NewCake || AllObjsToFollow.empty() || NewCake == MainCake.get()) return;
    // Callers pass the front cake; a cake further back leaves from its own place, so
    // the cake tagged off and the entry dropped are always the same one.
    const auto entry = std::find_if(AllObjsToFollow.rbegin(), AllObjsToFollow.rend(),
                                    [NewCake](const eng::Ref<CupProperties>& cake) {
                                        return cake && &cake->transform() == NewCake;
                                    });
    // Tag, pick type and parent change only after the entry is found, so a cake that is not on the
    // stack is left as it is.
    if (entry == AllObjsToFollow.rend()) return;
    CupProperties& cake = **entry;
    cake.gameObject().tag = "Untagged";
    setPickType(cake, PickableCupType::None);
    NewCake->setParent(CakeThings.get(), true);

    tempList.clear();
    // A reverse iterator's base() points one place past its element. In A, B, C with B found,
    // base() is at C and the step back gives B, the entry to leave out.
    for (auto it = AllObjsToFollow.begin(); it != AllObjsToFollow.end(); ++it)
        if (it != std::prev(entry.base())) tempList.push_back(*it);
    AllObjsToFollow = tempList;
}

void CupReference::CreatingVerticalStack(eng::Transform* startPoint) {
    if (startPoint) vericalStack(*startPoint);
}

void CupReference::vericalStack(eng::Transform& startPoint) {
    forgetGoneCakes();
    CupProperties* front = frontCake();
    if (!front) return;
    eng::Transform& cake = front->transform();
    const eng::Vec3 base = startPoint.position();
    // height grows by kPileStep with each call, so the next cake comes to rest above this one over
    // the same point.
    eng::tween::move(cake, {base.x, base.y + height, base.z}, kPileSeconds);
    // The target is worked out from the scale at this moment and does not follow later changes.
    eng::tween::scale(cake, cake.localScale() / kPileShrink, kPileSeconds);
    height += kPileStep;
    // Once the cake is off the list, LerpMethod no longer sets its position, which would undo the
    // move to the pile each frame.
    SeperateMold(&cake);
}

void CupReference::Fall() {
    forgetGoneCakes();
    CupProperties* front = frontCake();
    // With no cake left to lose, the fall ends the run.
    if (!front) {
        if (RunHub* manager = RunHub::Instance()) manager->LvlFail("RampFall");
        return;
    }
    // No parent is given, so the effect is not tied to a cake that is about to drop.
    spawnParticle(ParticleType::CakeHit, front->transform().position(), nullptr);
    startRoutine(fallDelay(&front->transform()));
    Cues::play(SoundType::Hit, 1);
}

eng::Routine CupReference::fallDelay(eng::Ref<eng::Transform> t) {
    if (eng::Transform* cake = t.get()) {
        if (auto* body = cake->gameObject().getComponent<eng::Rigidbody>()) {
            // The constraints from joining freeze the height, so they have to go along with the
            // kinematic flag before the cake can drop.
            body->constraints = eng::RigidbodyConstraints::None;
            body->isKinematic = false;
            // The height before the fall is passed on, because the depth that removes the cake is
            // measured from there. Without a body there is no drop and nothing to watch.
            startRoutine(removeOnceOutOfPlay(cake, cake->position().y));
        }
        // Leaving the stack stops the follow step from placing the cake, so physics alone moves it
        // from here.
        SeperateMold(cake);
    }
    // The sound and the runner's reaction come even if the cake itself is already gone.
    Cues::play(SoundType::Hit, 1);
    if (PlayerMovement* player = runner()) startRoutine(player->hurdleBehaviour(player->hitBehaviour));
    co_return;
}

eng::Routine CupReference::removeOnceOutOfPlay(eng::Ref<eng::Transform> cake, float fellFrom) {
    // The watch ends when the cake is destroyed, here or elsewhere. A cake that comes to rest
    // above the limit stays in the scene and goes on being watched.
    while (eng::Transform* t = cake.get()) {
        if (t->position().y < fellFrom - kOutOfPlayDepth) {
            world().destroy(t->gameObject());
            co_return;
        }
        co_await eng::nextFrame();
    }
}

// --- The untouchable window ---

void CupReference::MakeCakeUntouchable(float time) { startRoutine(UntouchableCakes(time)); }

eng::Routine CupReference::UntouchableCakes(float time) {
    // The cakes switched off here get their colliders back even if they left the
    // stack meanwhile: a cake knocked off inside the window must stay collectable.
    std::vector<eng::Ref<CupProperties>> switchedOff = AllObjsToFollow;
    setCollidersEnabled(false);
    co_await eng::seconds(time);
    // Cakes that joined during the window never lost their colliders; every cake
    // on the stack now, and the main cake, gets its collider back.
    for (const eng::Ref<CupProperties>& cake : switchedOff)
        if (cake && cake->colider) cake->colider->setEnabled(true);
    setCollidersEnabled(true);
}

void CupReference::setCollidersEnabled(bool enabled) {
    for (const eng::Ref<CupProperties>& cake : AllObjsToFollow)
        if (cake && cake->colider) cake->colider->setEnabled(enabled);
    // The main cake is not part of AllObjsToFollow, so it needs its own line.
    if (mainCakeProperty && mainCakeProperty->colider) mainCakeProperty->colider->setEnabled(enabled);
}

// --- The follow step ---

void CupReference::LerpMethod() {
    const float dt = time().deltaTime;
    // The chain starts at the main cake, and each cake placed below becomes the leader of the
    // next.
    ObjtoFollow = MainCake;
    // The count is read again for every cake: nothing here changes it, but a cake
    // gone from the scene is skipped and the next one follows the last one found.
    for (std::size_t i = 0; i < AllObjsToFollow.size(); ++i) {
        CupProperties* cake = AllObjsToFollow[i].get();
        eng::Transform* leader = ObjtoFollow.get();
        if (!cake || !leader) continue;
        eng::Transform& own = cake->transform();
        const eng::Vec3 leaderAt = leader->position();
        const eng::Vec3 at = own.position();
        // The leader has already been moved in this pass, so a step of the main cake reaches the
        // whole line in depth within the same frame. The height is the cake's own.
        desirePos = {leaderAt.x, at.y, leaderAt.z + kSpacing};
        // Depth and height are rigid; only the sideways position lags.
        own.setPosition({at.x, desirePos.y, desirePos.z});
        // The smoothing time is counted in frames, since it scales with dt. velocity carries over
        // from call to call and is shared by the cakes in turn, so a different order or a split
        // loop would change how the line sways.
        const eng::Vec3 smoothed =
            eng::math::smoothDamp(own.position(), desirePos, velocity, dt * kSmoothFrames, dt);
        float x = smoothed.x;
        // With a limit of 0.5 and the leader at x 2, the cake stays between 1.5 and 2.5. A limit
        // of 0 or less switches this off.
        if (maxDistance > 0) x = std::clamp(x, leaderAt.x - maxDistance, leaderAt.x + maxDistance);
        own.setPosition({x, desirePos.y, desirePos.z});
        ObjtoFollow = &own;
    }
    // The camera moves last, so it follows the positions of this frame and not the previous one.
    if (CakeFollow* camera = CakeCamera.get()) camera->follow();
}

// --- Scene set-up and the tiered cake ---

void CupReference::Setup() {
    if (CakeFollow* camera = CakeCamera.get()) camera->gameObject().setActive(true);
    if (eng::Transform* things = CakeThings.get()) things->gameObject().setActive(true);
    // Stays hidden until collectStack2 sets it on a cake with enough tiers.
    if (eng::GameObject* figure = BrideGroomModel.get()) figure->setActive(false);
}

void CupReference::CollectItems() {
    vibrate(30, 40);
    startRoutine(collectStack2());
}

eng::Routine CupReference::collectStack2() {
    eng::Transform* bottom = MainCake.get();
    if (!bottom) {
        eng::log::error("CupReference '" + name() + "': the tiered cake needs the MainCake");
        co_return;
    }
    // The main cake is the bottom tier whether it is baked or not; from the stack only baked cakes
    // join, and the others keep their place and parent.
    ReArranged = {bottom};
    for (const eng::Ref<CupProperties>& cake : AllObjsToFollow) {
        if (!cake || !cake->IsBaked) continue;
        cake->transform().setParent(&transform(), true);
        ReArranged.emplace_back(&cake->transform());
    }
    const std::size_t tiers = ReArranged.size();
    if (positions.size() < tiers || Scale.size() < tiers)
        eng::log::error("CupReference '" + name() + "': the tiered cake has " + std::to_string(tiers) +
                        " tiers but positions has " + std::to_string(positions.size()) + " and Scale " +
                        std::to_string(Scale.size()) + " entries; tiers without both stay where they are");

    // Read before the tweens begin, so the tiers are sized from one common measure: the scale of
    // the last baked cake, or of the main cake if there is none.
    const eng::Vec3 topScale = ReArranged.back()->localScale();
    const eng::Vec3 mainLocal = bottom->localPosition();
    for (std::size_t i = 0; i < tiers; ++i) {
        eng::Transform* tier = ReArranged[i].get();
        if (!tier || i >= positions.size() || i >= Scale.size()) continue;
        // Entry i belongs to tier i, counted from the bottom: positions gives its local height and
        // Scale its share of topScale. A topScale of 1 and an entry of 0.8 give a tier of 0.8.
        eng::tween::moveLocal(*tier, {mainLocal.x, positions[i], mainLocal.z}, kTierSeconds);
        eng::tween::scale(*tier, topScale * Scale[i], kTierSeconds);
    }
    // The wait is as long as the tweens, because the figure is placed from the top tier's position
    // and scale.
    co_await eng::seconds(kTierSeconds);

    // The main cake counts as a tier, so it takes three baked cakes besides it, four tiers in all,
    // to bring out the figure.
    if (ReArranged.size() > kTiersForFigure) {
        eng::log::info("Cake Pos Fixed");
        eng::Transform* top = ReArranged.back().get();
        if (eng::GameObject* figure = BrideGroomModel.get(); figure && top) {
            figure->setActive(true);
            // The lift is a third of the top tier's height scale: at 0.9 the figure is set 0.3
            // above that tier's position. It then grows from nothing to twice the tier's scale.
            figure->transform().setPosition(top->position() + eng::Vec3(0, top->localScale().y / 3, 0));
            figure->transform().setLocalScale(eng::Vec3(0));
            eng::tween::scale(figure->transform(), top->localScale() * 2.0f, kFigureSeconds);
        }
        co_await eng::nextFrame();
    }
}

// --- Colours and sales of the touched cake ---

void CupReference::ChangeColor(CupProperties* CakeObj, const eng::Color& clr, ObjectType objType,
                               CupColorLayer layer, int amount) {
    // Colouring through the stack passes true for canGenerateIncome; a null cake is ignored.
    if (CakeObj) CakeObj->changeColor(clr, objType, layer, amount, true);
}

void CupReference::ChangeBreadColor(CupProperties* CakeObj, const eng::Color& clr, ObjectType objType,
                                    int amount) {
    if (CakeObj) CakeObj->changeBreadColor(clr, objType, amount, true);
}

void CupReference::Sell(CupProperties* CakeObj, int amount, eng::Transform* cakeMovePoint) {
    // The main cake cannot be sold, whether it is recognised by its component or by its transform.
    if (!CakeObj || CakeObj == mainCakeProperty.get() || &CakeObj->transform() == MainCake.get()) return;
    // A sold cake keeps the wrapper it was sold with.
    CakeObj->setEnabled(false);
    // The cake leaves the stack before the sale moves it, or LerpMethod would keep pulling it back
    // into line.
    SeperateMold(&CakeObj->transform());
    CakeObj->Sell(amount, cakeMovePoint);
}

// --- Shared ---

void CupReference::vibrate(int minMs, int maxMsExclusive) {
    Vibration::Vibrate(world(), world().random().range(minMs, maxMsExclusive));
}

void CupReference::reflect(eng::Reflector& r) {
    r.field("MainCake", MainCake);
    r.field("mainCakeProperty", mainCakeProperty);
    r.field("speed", speed);
    r.field("maxDistance", maxDistance);
    r.field("ObjtoFollow", ObjtoFollow);
    r.field("desirePos", desirePos);
    r.field("velocity", velocity);
    r.field("AllObjsToFollow", AllObjsToFollow);
    r.field("CakeThings", CakeThings);
    r.field("CakeCamera", CakeCamera);
    r.field("BrideGroomModel", BrideGroomModel);
    r.field("TempObj", TempObj);
    r.field("tempList", tempList);
    r.field("rb", rb);
    r.field("hitCakeIndex", hitCakeIndex);
    r.field("height", height);
    r.field("CakePrefab", CakePrefab);
    r.field("ReArranged", ReArranged);
    // Both lists are read side by side, one entry per tier, so the shorter one limits how many
    // tiers are arranged.
    r.field("positions", positions);
    r.field("Scale", Scale);
    r.field("cakeList", cakeList);
}

}  // namespace game
