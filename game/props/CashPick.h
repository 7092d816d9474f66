#pragma once
// A cash note on the track. The first cake of the stack to touch it pays its
// value once (the note is switched off at that contact), with a particle, a
// sound and one coin flying from the note's place on screen to the coin counter.
// The magnet's field pulls the note to the runner so the stack meets it.
#include "engine/core/Component.h"

namespace game {

class CashPick : public eng::ComponentOf<CashPick> {
public:
    // --- Designer-set ---
    int value = 20;  // = 20, coins the note is worth

    static constexpr float kPickVolume = 0.5f;    // CashPickup
    static constexpr float kPullSeconds = 0.5f;   // the magnet's pull to the runner
    static constexpr int kFlyingCoins = 1;        // coins of the fountain's burst

    void reflect(eng::Reflector& r) override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    void pay();
    void pullToRunner();
};

}  // namespace game
