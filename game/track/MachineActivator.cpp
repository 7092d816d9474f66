/*
 * Picks one of two machine variants by a random roll against the level's difficulty. Waking and
 * _Reset share the same roll, which turns both variants off before it turns one on, so the
 * previous choice never stays visible. A variant that is not set is skipped.
 */
#include "game/track/MachineActivator.h"

#include "engine/core/World.h"
#include "game/runner/RunHub.h"

namespace game {

namespace {
void activate(const eng::Ref<eng::GameObject>& variant, bool on) {
    if (eng::GameObject* object = variant.get()) object->setActive(on);
}
}  // namespace

int MachineActivator::CurrentDifficulty() {
    RunHub* manager = RunHub::Instance();
    return manager ? manager->levelDifficulty() : 0;
}

void MachineActivator::awake() { SetOnProbabilty(); }

void MachineActivator::_Reset() { SetOnProbabilty(); }

void MachineActivator::SetOnProbabilty() {
    const int difficulty = CurrentDifficulty();
    activate(GoodVariant, false);
    activate(BadVariant, false);

    // The upper bound of range is exclusive. The LessChance roll draws 0 to 8 and 0 to 4 are bad;
    // the other draws 0 to 9, so difficulty 3 is bad on 0, 1 and 2.
    bool bad = false;
    if (LessChance) {
        // Easy levels never show the rare bad machine, and draw nothing for it.
        if (difficulty >= 8) bad = world().random().range(0, 9) <= 4;
    } else {
        bad = world().random().range(0, 10) < difficulty;
    }
    activate(bad ? BadVariant : GoodVariant, true);
}

void MachineActivator::reflect(eng::Reflector& r) {
    r.field("GoodVariant", GoodVariant);
    r.field("BadVariant", BadVariant);
    r.field("LessChance", LessChance);
}

}  // namespace game
