#pragma once
// A track object with a trigger volume that acts on the cake touching it: loose
// cakes, decoration gates, the fixing house and reward machines, the sell gate,
// obstacles, side-path entries and drop-offs. Only objects tagged "Player" (the
// cakes of the stack) set it off; gates act cake by cake, front cake first, and
// the whole-stack machines switch their trigger off after the first touch.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/PickableCupType.h"

namespace eng {
class Collider;
class World;
}

namespace game {

class Pickable_Cup : public eng::ComponentOf<Pickable_Cup> {
public:
    using PickableCupType = ::game::PickableCupType;

    // --- Designer-set ---
    PickableCupType PickType = PickableCupType::IncreaseMold;  // the kind; the stack switches it on cakes
    ObjectType objType = ObjectType::Good;  // a Bad gate spoils what it does
    bool canDestroy = false;     // hide the pickup once it has acted
    bool DestroyChild = false;   // hide only the first child instead of the pickup itself
    eng::Color newColor{1, 1, 1, 1};  // = white; colour of ChangeColor and BreadColor gates
    CupColorLayer layerToColor = CupColorLayer::first;  // cream layer a ChangeColor gate paints
    eng::Ref<eng::GameObject> rightDoor;  // House doors, opened to +90 / -90 degrees about y
    eng::Ref<eng::GameObject> leftDoor;
    eng::Ref<eng::Transform> cakeMovePoint;   // where a Sell gate carries a sold cake
    eng::Ref<eng::GameObject> HurrdleParent;  // shown/hidden by the presence rule instead of this object; optional
    bool isDefined = false;  // a Hurdle that is always there
    eng::Ref<CupProperties> cakeProperty;  // the cake an IncreaseMold pickup adds (its own cake)
    bool isRewarded = false;  // the machine's effect sits behind a rewarded video
    int index = 0;            // kept for the scene
    int cashAnimValue = 0;    // coins shown on the cash label; paid by a Sell gate
    eng::Ref<eng::GameObject> adIcon;  // video marker of a rewarded machine; optional
    eng::Ref<eng::Collider> colider;   // own trigger, taken at start; off after a one-shot machine fired

    // True for the machines that act on the whole stack and fire once per run.
    static bool IsOneShot(PickableCupType kind);
    // True for the kinds that act on the cake that touched them.
    static bool UsesTouchedCake(PickableCupType kind);
    // True for the decoration gates whose bad version shakes the phone before the
    // cake shows what they did (fill, bake and the toppings).
    static bool ShakesWhenBad(PickableCupType kind);
    // The shake of a bad gate or hazard: 25..39 ms; nothing for a good one.
    static void ShakeForBad(eng::World& world, ObjectType objType);

    void reflect(eng::Reflector& r) override;

    void awake() override;  // presence rule
    void start() override;
    void onTriggerEnter(eng::Collider& other) override;  // contact step

private:
    // An obstacle shows up with probability difficulty / 10 of the current level.
    void SetOnProbability();
    // False when the contact could not act (no stack, no cake): then nothing is hidden either.
    bool ApplyEffect(PickableCupType kind, eng::Collider& other, CupProperties* CakeObj);
    void HideAfterUse();
};

}  // namespace game
