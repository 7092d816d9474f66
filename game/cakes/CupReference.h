#pragma once
// The stack of cakes the runner carries: the main cake, and the joined cakes in
// join order running ahead of it, 0.7 units apart; the last joined cake is the
// front cake, the one that meets every gate, hazard and customer first.
// Everything that takes cakes away takes them from the front.
//
// A cake's membership shows on the cake itself:
//   joined            tag "Player",   pickup None,         under CakeThings, followed
//   knocked off       tag "Untagged", pickup IncreaseMold, under CakeThings, lies ahead on the track
//   separated         tag "Untagged", pickup None,         under CakeThings (callers may move it)
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/cakes/CupProperties.h"

namespace eng {
class Rigidbody;
}

namespace game {

class CakeFollow;

class CupReference : public eng::ComponentOf<CupReference> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Transform> MainCake;
    eng::Ref<CupProperties> mainCakeProperty;
    float speed = 0;  // kept for the scene
    // Largest sideways offset, in track units, that a joined cake may have from the
    // cake it follows (the main cake for the first). The follow step lets the line
    // lag behind a swerve; after smoothing, each frame, a cake's x is clamped into
    // leader x +- maxDistance, so the lag never opens a wider gap. = 0: no bound.
    float maxDistance = 0;
    eng::Ref<eng::Transform> ObjtoFollow;  // working leader of the follow step
    eng::Vec3 desirePos{0};                // working target of the follow step
    eng::Vec3 velocity{1, 1, 1};           // = (1, 1, 1), smoothing velocity shared by every cake
    std::vector<eng::Ref<CupProperties>> AllObjsToFollow;  // joined cakes; the last is the front cake
    eng::Ref<eng::Transform> CakeThings;   // parent of the joined cakes and of cakes that left
    eng::Ref<CakeFollow> CakeCamera;       // camera rig told to follow after each follow step
    eng::Ref<eng::GameObject> BrideGroomModel;  // figure on top of a tiered cake
    eng::Ref<eng::GameObject> TempObj;          // kept for the scene
    std::vector<eng::Ref<CupProperties>> tempList;  // scratch while rebuilding AllObjsToFollow
    eng::Ref<eng::Rigidbody> rb;   // working body of a join (the body it added, or none)
    int hitCakeIndex = 0;          // kept for the scene
    float height = 0;              // height of the next cake on the delivery pile; +0.5 per cake
    eng::Ref<CupProperties> CakePrefab;  // template cloned by AddCakes
    std::vector<eng::Ref<eng::Transform>> ReArranged;  // tiers of the tiered cake, bottom first
    std::vector<float> positions;  // local height of each tier, 0 = the main cake
    std::vector<float> Scale;      // scale factor of each tier, 0 = the main cake
    std::vector<eng::Ref<CupProperties>> cakeList;  // scratch of the duplicate check

    // --- Joining ---
    // Joins NewCake at the front: tagged "Player", given a kinematic body when it has
    // none, made inert as a pickup, put under CakeThings; then a swell runs from the
    // new cake back to the main cake, 0.1 s per cake, with a particle, a sound and a
    // short vibration. A cake already on the stack keeps its first place; the main
    // cake never joins.
    void IncreaseMold(CupProperties* NewCake);
    // Clones num cakes from CakePrefab and joins each, showing its good cover and body.
    void AddCakes(int num);

    // --- Taking cakes off (always from the front) ---
    // Knocks off the cake of hitedObj and every cake ahead of it, front cake first.
    // Nothing when hitedObj is not a joined cake (the main cake included).
    void KnockMultiple(eng::GameObject* hitedObj, bool canRespawn);
    // Removes the front cake, whatever NewCake is. With canRespawn it slides 2 to 3
    // units ahead to a random x in [-1.39, 1.4] and can be picked up again.
    void Remove_n_SpawnMold(eng::Transform* NewCake, bool canRespawn);
    // Takes NewCake out of the stack where it stands (tag off, inert, under
    // CakeThings). Nothing for the main cake or a cake that is not on the stack.
    void SeperateMold(eng::Transform* NewCake);
    // Moves the front cake onto the delivery pile at startPoint, `height` above it
    // (0.5 more for each cake), shrinks it by 1.8 and takes it out of the stack.
    void CreatingVerticalStack(eng::Transform* startPoint);
    // The front cake drops off under physics and the runner is knocked back; with no
    // joined cake the level fails ("RampFall") instead.
    void Fall();
    // Every cake collider off (joined cakes and the main cake) for `time` seconds;
    // then every cake then on the stack, the main cake, and any cake switched off
    // that left the stack meanwhile get their colliders back. A cake that joins
    // inside the window keeps its collider throughout.
    void MakeCakeUntouchable(float time);

    // --- Per frame ---
    // The follow step, run by the runner every frame while it may move forward:
    // each joined cake stands exactly 0.7 ahead (+z) of the cake it follows, keeps
    // its own height, and slides sideways towards that cake's x with a critically
    // damped lag of 2.5 frame times (so the lag is the same at any frame rate),
    // never more than maxDistance away from it (when maxDistance > 0). Then the
    // cake camera is told to follow.
    void LerpMethod();

    // --- Scene set-up and the tiered cake ---
    // Shows the cake camera rig and the cake container, hides the figure.
    void Setup();
    // Builds the tiered cake: the main cake and every baked joined cake, stacked by
    // `positions` and scaled by `Scale` over 2 s; more than three tiers get the figure.
    void CollectItems();

    // --- Colours and sales (decoration gates call the touched CupProperties directly) ---
    // Paints the cream layer; pays its cash label. No vibration.
    void ChangeColor(CupProperties* CakeObj, const eng::Color& clr, ObjectType objType, CupColorLayer layer,
                     int amount);
    // Tints the cake body; pays its cash label. No vibration.
    void ChangeBreadColor(CupProperties* CakeObj, const eng::Color& clr, ObjectType objType, int amount);
    // Sells CakeObj at a sell gate: it stops following cover changes, leaves the
    // stack and travels to cakeMovePoint, paying (or costing) amount. Nothing for
    // the main cake.
    void Sell(CupProperties* CakeObj, int amount, eng::Transform* cakeMovePoint);

    // --- Stack-wide rewards (every joined cake, index 0 first, then the main cake) ---
    // Not rewarded: the effect runs one frame later. Rewarded: a rewarded video is
    // offered through the advert loading panel, and the effect runs 0.2 s after the
    // player has watched it to the end; a refused or unavailable video grants nothing.
    // CakeObj (the touched cake) is not used by the effect, which covers every cake.
    void Chef(CupProperties* CakeObj, int amount, bool isRewarded);
    void Rainbow(CupProperties* CakeObj, ObjectType objType, int amount, bool isRewarded);
    void RainbowTopping(CupProperties* CakeObj, int amount, bool isRewarded);
    // Callback is accepted for the scenes' wiring and not called.
    void Unicorn(CupProperties* CakeObj, int amount, bool isRewarded, std::function<void()> Callback = nullptr);
    void Wings(CupProperties* CakeObj, int amount, bool isRewarded, std::function<void()> Callback = nullptr);
    void Pumpkin(CupProperties* CakeObj, int amount, bool isRewarded, std::function<void()> Callback = nullptr);

    // Advert placements of the six rewards.
    static constexpr const char* kChefPlacement = "GamePlay_CakeFixRoom";
    static constexpr const char* kRainbowPlacement = "GamePlay_RainbowColor";
    static constexpr const char* kRainbowToppingPlacement = "GamePlay_RainbowTopping";
    static constexpr const char* kUnicornPlacement = "GamePlay_Unicorn";
    static constexpr const char* kWingsPlacement = "GamePlay_Wings";
    static constexpr const char* kPumpkinPlacement = "GamePlay_Pumpkin";
    static constexpr float kRewardWaitSeconds = 0.2f;  // from a watched video to the effect

    // --- Preset sets (every joined cake in order, then the main cake) ---
    void SelectCakeSetOne();
    void SelectCakeSetTwo();

    // --- Layout of the line ---
    static constexpr float kSpacing = 0.7f;           // depth between a cake and the one it follows
    static constexpr float kSmoothFrames = 2.5f;      // sideways smoothing time, in frame times
    static constexpr float kPulseStepSeconds = 0.1f;  // swell delay from one cake to the next
    static constexpr float kPileStep = 0.5f;          // height added per cake on the delivery pile
    static constexpr float kOutOfPlayDepth = 10;      // world units below its fall's start that a falling cake goes

    void reflect(eng::Reflector& r) override;

private:
    // A cake that joined twice keeps its first (rearmost) place.
    void CheckDupplicate();
    void vericalStack(eng::Transform& startPoint);
    eng::Routine UntouchableCakes(float time);
    eng::Routine fallDelay(eng::Ref<eng::Transform> t);
    // A cake dropped through the track falls with nothing below to stop it: it is
    // removed once it is kOutOfPlayDepth below the height it fell from.
    eng::Routine removeOnceOutOfPlay(eng::Ref<eng::Transform> cake, float fellFrom);
    eng::Routine collectStack2();

    // One swell for the whole stack after a join, instead of one pulse per cake.
    struct SwellingCake {
        eng::Ref<CupProperties> cake;
        eng::Ref<eng::Transform> obj;
        bool delayed = false;  // waits until `due` (scaled game time); otherwise one frame
        double due = 0;
        CupProperties::PulseStep pulse;
        bool started = false, over = false;
    };
    eng::Routine joinSwell(std::vector<SwellingCake> wave);

    // The reward sequences: wait, then the per-cake step on every joined cake and
    // the main cake.
    eng::Routine ChefReward(eng::Ref<CupProperties> CakeObj, int amount, float wait);
    eng::Routine RainbowReward(eng::Ref<CupProperties> CakeObj, ObjectType objType, int amount, float wait);
    eng::Routine RainbowToppingReward(eng::Ref<CupProperties> CakeObj, int amount, float wait);
    eng::Routine UnicornToping(eng::Ref<CupProperties> CakeObj, int amount, float wait);
    eng::Routine WingsToping(eng::Ref<CupProperties> CakeObj, int amount, float wait);
    eng::Routine PumpkinToping(eng::Ref<CupProperties> CakeObj, int amount, float wait);
    eng::Routine topEveryCake(float wait, int amount, void (CupProperties::*topper)(int));
    // Runs `sequence(wait)` on the stack at once, or behind a rewarded video at `placement`.
    void grantReward(bool isRewarded, const char* placement, std::function<eng::Routine(float wait)> sequence);
    // Applies `step` to every joined cake, index 0 first (the count is read again for
    // every cake), then to the main cake.
    void forEveryCake(const std::function<void(CupProperties&)>& step);

    CupProperties* frontCake() const;
    // Drops entries whose cake is gone from the scene, so the front is a live cake.
    void forgetGoneCakes();
    void setCollidersEnabled(bool enabled);
    void vibrate(int minMs, int maxMsExclusive);
};

}  // namespace game
