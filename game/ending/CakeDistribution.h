#pragma once
// One delivery ramp of the customer ending. Its trigger volume takes the first
// cake of the stack that reaches it: the cake is lifted onto the customer's ramp
// with a cash label (for show only: nothing is credited), and a bad cake is
// thrown away by the customer. The last ramp piles every left-over cake beside it
// until the main cake arrives, which starts the customers' reaction phase; a ramp
// before the last that receives the main cake ends the level on the next frame.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/cakes/CupItems.h"
#include "game/runner/Ramp.h"

namespace eng {
class Collider;
}

namespace game {

class CakeDistribution : public eng::ComponentOf<CakeDistribution> {
public:
    // --- Designer-set ---
    Ramp ramp;                             // the ramp's surface, trigger, customer, rest point and animator
    bool isLast = false;                   // true on the last ramp only: its customer reacts to the main cake
    eng::Ref<eng::Transform> ThrowPoint;   // where this customer throws a bad cake
    eng::Ref<eng::GameObject> cakeSplat;   // shown where a thrown cake lands; inactive until then

    // --- State ---
    bool isMainCake = false;  // this ramp has taken the stack's main cake
    eng::Color c = eng::Color::white();  // the ramp material's colour when the ramp started
    int cash = 0;             // the amount drawn for the last cake that entered
    int type = 0;             // ObjectType of the last cake that entered: Good 0, Bad 1
    bool isBadCake = false;   // a bad cake has entered; never cleared

    // --- Tuning of the delivery (fixed by the game's feel) ---
    static constexpr int kVibrateMs = 50;               // one pulse per body entering
    static constexpr float kSoundVolume = 0.5f;         // the distribution sound
    static constexpr int kGoodCashMin = 50, kGoodCashMax = 150;   // [50, 150)
    static constexpr int kBadCashMin = -149, kBadCashMax = -50;   // -50 down to -149
    static constexpr float kDeliverSeconds = 0.5f;      // cake onto DeliveryCakePos, out-cubic
    static constexpr float kShrinkSeconds = 1.0f;       // cake to half its scale, out-cubic
    static constexpr float kFlashSeconds = 0.5f;        // ramp colour to white, and back
    static constexpr float kThrowSeconds = 0.5f;        // bad cake to ThrowPoint, out-sine
    static constexpr float kThrowSpinDegrees = 60;      // about the cake's own z during the throw

    void reflect(eng::Reflector& r) override;
    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    // The delivered cake has arrived at DeliveryCakePos.
    void HandleCake(eng::GameObject& other);
    void flashRamp();
};

}  // namespace game
