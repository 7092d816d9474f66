#pragma once
// The cake's decorations as rules on its state (CakeState.h). Each rule acts on
// the current mould, checks its preconditions and does nothing when they fail;
// otherwise it switches parts, raises flags, paints colours and answers what
// the cake should play, in order: pulses, spins, the runner's slow-down,
// particles, cash labels, sounds. Nothing here touches a scene: the cake
// component (CupProperties) plays the steps, and tests read them.
//
// What each needs (nothing happens without it):
//   Fill                 its filling not on yet, and no body
//   Bake                 filled, and not burnt
//   toppings             a baked body shown, and a cream
//   themed toppers       a baked body shown
//   cream, body colour   a baked body shown
//   rainbow cream        nothing
//   chef                 filled
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/cakes/CakeState.h"

namespace game::cakerules {

enum class Sound { liquid, machinePick, PickBadObj };

// One presentation step of a decoration.
struct Step {
    enum class Kind {
        Pulse,      // the cake's pulse: multiplyer, speed, no delay
        Spin,       // one full turn about the vertical axis
        SlowDown,   // the runner slows for a moment
        Particle,   // the machine particle at `part`
        CashLabel,  // the amount of the gate, in `quality`
        Sound,      // `sound` at `volume`
        FillRise,   // `part` (the filling) rises from flat to full height
        Tint,       // `part` was painted: its renderer must take the colour
    };
    Kind kind = Kind::Pulse;
    float multiplyer = 0, speed = 0;
    PartId part = kNoPart;  // of the current mould
    ObjectType quality = ObjectType::Good;
    Sound sound = Sound::liquid;
    float volume = 1;
    friend bool operator==(const Step&, const Step&) = default;
};
using Steps = std::vector<Step>;

enum class Topping { Buntie, ChocoStick, ChocoChips, Oreos, Cherry, RoundTopping, Star, Lollipop, Sprinkle, Strawberry };
enum class Topper { RainbowTopping, Unicorn, Wings, Pumpkin };

// Burnt, germs, bad cherry or bad sprinkles on cream 2, no good body, or bad
// cream on layer one, read in that order from the current mould. A cake with
// no current mould has no good body.
bool IsBadCake(const CakeState& cake);

Steps Fill(CakeState& cake, ObjectType objType);
Steps Bake(CakeState& cake, ObjectType objType);
// A topping chooses its part by the cream it finds in its own quality.
Steps AddTopping(CakeState& cake, Topping topping, ObjectType objType);
// Good parts only; a baked body needed, no cream. The pumpkin replaces the cream.
Steps AddTopper(CakeState& cake, Topper topper);
// Replaces every good cream (and the rainbow cream) with the layer's cream of that quality, painted clr.
Steps ChangeColor(CakeState& cake, const eng::Color& clr, ObjectType objType, CupColorLayer layer,
                  bool canGenerateIncome);
// Paints the body of the gate's quality, even when the other body is the one shown.
Steps ChangeBreadColor(CakeState& cake, const eng::Color& clr, ObjectType objType, bool canGenerateIncome);
// A good body and rainbow cream number `pick` (0 or 1), whatever the cake was.
// A mould without that cream shows none and says so in `problem`.
Steps RainbowColor(CakeState& cake, ObjectType objType, int pick, std::string& problem);
// Repairs a filled cake: every part shown turns good in every mould, the bad
// parts go, the chocolate stick and the good body come.
Steps Chef(CakeState& cake);
// The preset sets chosen before a level: everything cleared, then dressed.
Steps CakeSetOne(CakeState& cake);
Steps CakeSetTwo(CakeState& cake);
// Shows only the current mould, with its cover of the given quality (the good
// one when the mould has no cover of that quality).
void ChangeMold(CakeState& cake, ObjectType objType);

}  // namespace game::cakerules
