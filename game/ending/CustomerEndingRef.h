#pragma once
// Directs the level's customer ending: walks the runner to the customers and
// pulls the cake camera back; once the last customer holds the main cake, opens
// the reaction panel (happy buttons for a good ending, angry ones for a failed
// one). The chosen reaction, or the default one when the countdown runs out,
// plays out and ends the level through the GameManager, complete or failed.
//   not started -> walking (OnEndingStart) -> distributing (the ramps)
//   -> reaction phase (OnLastCustomer) -> panel open -> reacting -> finished
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"

namespace eng {
class Animator;
class Image;
}  // namespace eng

namespace game {

class CakeDistribution;
class CupProperties;

class CustomerEndingRef : public eng::ComponentOf<CustomerEndingRef> {
public:
    // --- Designer-set ---
    eng::Ref<eng::GameObject> customerCamera;  // frames the last customer; inactive until the reaction phase
    eng::Ref<eng::GameObject> giftBoxAnim;     // handed over in the gift reaction; inactive until then
    eng::Ref<eng::Transform> playerPoint;      // where the runner walks when the ending starts
    eng::Ref<eng::Transform> throwPoint;       // where the main cake flies when thrown at the screen
    std::vector<eng::Ref<CakeDistribution>> allRamps;  // in order; the last is the last customer's ramp
    eng::Ref<eng::GameObject> Splat;           // on-screen splat of a thrown cake; inactive until it lands
    eng::Ref<eng::Image> SplatTop;             // splat layers, tinted with the cake's cream colour
    eng::Ref<eng::Image> SplatBottom;
    eng::Ref<eng::GameObject> flame;           // angry flame over the yelling customer
    eng::Ref<eng::GameObject> heart;           // hearts over a happy customer
    eng::Ref<eng::Transform> bangPoint;        // where the main cake is pushed in the face reaction
    eng::Ref<eng::GameObject> eatableCake;     // the cake the customer eats
    eng::Ref<eng::Animator> SecondCustomer;    // gets the cake in the face; its object inactive until then
    eng::Ref<eng::GameObject> cakeSplat;       // mess on the second customer's face
    eng::Ref<eng::GameObject> eatCakeSplat;    // mess left after eating
    eng::Ref<eng::Transform> stackPos;         // base of the pile of left-over cakes
    eng::AnimationCurve MovePLayerCurve;       // kept for the scene, not read

    // --- Tuning of the staging (fixed by the game's feel) ---
    static constexpr float kCameraBackZ = -5, kCameraUpY = 5;  // cake camera offset at the ending
    static constexpr float kHandsBack = 5;                     // hands pulled back along z, units
    static constexpr float kPanelDelay = 2;                    // s from the last customer to the panel
    static constexpr float kReactionVolume = 1;

    // --- Operations (buttons and callers in other components) ---
    void OnEndingStart();
    eng::Routine OnLastCustomer();
    void OnTimerCompleted();
    void Dance();
    void Eat();
    void GiftBox();
    void Yell();
    void Throw();
    void CakeOnFace();

    void reflect(eng::Reflector& r) override;

private:
    void ShowReactionPanel();
    bool beginReaction();  // false once a reaction has begun: a second one never plays
    void IsFailedOrComplete();
    void ThrowCake();
    void HandleSplat();

    eng::Routine DanceReaction();
    eng::Routine YellReaction();
    eng::Routine EatReaction();
    eng::Routine FaceReaction();
    eng::Routine GiftReaction();
    eng::Routine ThrowReaction();

    CakeDistribution* lastRamp() const;
    eng::Vec3 lastCustomerPosition() const;
    eng::Transform* mainCake() const;
    CupProperties* mainCakeProperty() const;
    void triggerLastCustomer(const char* trigger) const;
    static void setActive(const eng::Ref<eng::GameObject>& object, bool active);

    bool reacting_ = false;  // a reaction has begun
};

}  // namespace game
