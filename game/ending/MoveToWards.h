#pragma once
// The flying key: cloned into the game screen when a key is picked up on the
// track, it shows the key bar, picks its slot 0.1 s later from the keys held
// (the next free slot, the third again once three are held), flies there in
// `duration` seconds and only then counts the key. A scene that ends during the
// flight loses the key. Two keys in flight at once aim at the same slot, as the
// count rises only on arrival; both are counted.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class MoveToWards : public eng::ComponentOf<MoveToWards> {
public:
    static constexpr float kAimDelay = 0.1f;   // seconds from pickup until the slot is chosen
    static constexpr float kHideDelay = 1;     // seconds the key bar stays after the key arrives

    // --- Designer-set ---
    float duration = 1;  // = 1, seconds of the flight

    // --- Run time ---
    eng::Vec3 initPos{0};    // where the flight starts: the key's position when it is created
    eng::Vec3 targetPos{0};  // the slot it flies to

    void reflect(eng::Reflector& r) override;
    void awake() override;

private:
    eng::Routine Move();
};

}  // namespace game
