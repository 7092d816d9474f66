#pragma once
// A machine slot on the track shows either its good machine or its bad one,
// chosen by the current level's difficulty when the slot is created, so every
// load of a level rolls afresh. Exactly one variant is active after each roll.
//
//   LessChance false: bad with chance difficulty/10 (never at 0, always at 10+).
//   LessChance true:  good below difficulty 8 (no number drawn); from 8 on bad
//                     with chance 5/9.
#include "engine/core/Component.h"

namespace game {

class MachineActivator : public eng::ComponentOf<MachineActivator> {
public:
    // --- Designer-set ---
    eng::Ref<eng::GameObject> GoodVariant;  // the machine that does good to the cakes
    eng::Ref<eng::GameObject> BadVariant;   // the machine that spoils them
    bool LessChance = false;                // = false; true: the bad machine is rarer, hard levels only

    // Rolls which variant is active. Runs when the slot is created.
    void SetOnProbabilty();
    // Rolls again (level editor, designer-wired events).
    void _Reset();

    // The difficulty the roll reads: the current level's, 0 when there is none.
    static int CurrentDifficulty();

    void reflect(eng::Reflector& r) override;
    void awake() override;
};

}  // namespace game
