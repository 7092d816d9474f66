#pragma once
// A pounding hammer's impact effects: a flash for an instant and a crack that
// stays until the hammer lifts. The hammer's own animation calls ShineAndCrack
// at the moment of impact and ResetCrack when it lifts again, through the
// animation events of those names on an Animator of the same object.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Hammer : public eng::ComponentOf<Hammer> {
public:
    static constexpr float kShineSeconds = 0.05f;

    // --- Designer-set ---
    eng::Ref<eng::GameObject> shine;  // flash shown for an instant at impact
    eng::Ref<eng::GameObject> crack;  // shown from impact until ResetCrack

    void ShineAndCrack();
    void ResetCrack();

    void awake() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Routine hit();
};

}  // namespace game
