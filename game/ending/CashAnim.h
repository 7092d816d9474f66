#pragma once
// The cash labels of the game scene: a fixed pool of CashAmount clones, made when
// the scene starts, handed out in array order. A request that finds every label
// in use is dropped, so a burst of payouts never creates objects during play.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/pool/ObjectPool.h"

namespace game {

class CashAmount;

class CashAnim : public eng::ComponentOf<CashAnim> {
public:
    // --- Designer-set ---
    eng::Ref<CashAmount> PrefebObj;  // the cash label template
    int totalNumOfCash = 0;          // kept for the scene; nothing reads it
    // The pool. Its length is the pool size; each slot gets its clone at start.
    std::vector<eng::Ref<CashAmount>> PollingArray;
    eng::Ref<CashAmount> tempCoins;  // (hidden) the label last taken from the pool

    static constexpr float kLabelDelay = 0.025f;  // seconds between Generate and the label showing

    // The scene's CashAnim: the kept one, else the first found (and kept); null without one.
    static CashAnim* Instance();
    // Forgets the kept instance (a fresh process state for tests).
    static void ResetStatics() { instance = nullptr; }

    // Shows val ("$10", "-$10") over pos 0.025 s from now: green for Good (0),
    // red and negated for any other type, placed on the screen over the track's
    // centre line at pos's height and depth. Dropped when every label is in use.
    void Generate(eng::Transform* pos, int val, int type);
    // The first label of the pool whose object is inactive; null when all are in use.
    CashAmount* getFromPool() const;

    void reflect(eng::Reflector& r) override;
    void start() override;

    static inline eng::Ref<CashAnim> instance;  // the kept instance

private:
    eng::Routine showLabel(eng::Ref<eng::Transform> pos, eng::Vec3 lastKnown, int val, int type);

    eng::ObjectPool pool_;
};

}  // namespace game
