#pragma once
// A coin fountain: a fixed pool of MoveCoins clones under it, made when it
// starts. Generate sends a burst of coins from random spots around the fountain
// to a destination (by default the coin counter). A burst whose pool runs dry
// ends at the first coin that finds no free slot.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/pool/ObjectPool.h"

namespace game {

class MoveCoins;

class CoinsGenerator : public eng::ComponentOf<CoinsGenerator> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Transform> endingPosition;  // default destination: the coin counter
    eng::Ref<eng::Transform> ending2;         // kept for the scene; nothing reads it
    eng::Ref<MoveCoins> coin1;                // the coin image template
    float InitDelay = 0;                      // seconds before a burst begins
    float randomDifference = 5;               // = 5, half the side of the square coins appear in, canvas units
    float waitInGenerate = 0.125f;            // = 0.125 s between two coins of a burst
    int totalNumOfCoins = 0;                  // coins per burst; Generate may overwrite it
    // The pool. Its length is the pool size; each slot gets its clone at start.
    std::vector<eng::Ref<MoveCoins>> PollingArray;
    eng::Ref<MoveCoins> tempCoins;            // (hidden) the coin last taken from the pool

    static constexpr int kVibrateMilliseconds = 20;
    static constexpr float kSoundVolume = 0.2f;  // CashMove, once per burst

    // temp: the destination (none: endingPosition). Coins: the burst size, kept
    // for later bursts; -1 keeps totalNumOfCoins as it is.
    void Generate(eng::Transform* temp, int Coins);
    // The first coin of the pool whose object is inactive; null when all are in use.
    MoveCoins* getFromPool() const;

    void reflect(eng::Reflector& r) override;
    void start() override;
    // Deactivating the fountain ends the coins' flights half-way; they go back
    // to the pool rather than hang on screen, in use, for good.
    void onDisable() override;

private:
    eng::Routine burst(eng::Ref<eng::Transform> temp);

    eng::ObjectPool pool_;
};

}  // namespace game
