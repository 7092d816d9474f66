/*
 * Keeps a fixed set of coin clones and runs each burst as a coroutine that takes idle coins one by
 * one, gives them a destination and a random offset, and sets them moving. An active object marks
 * a coin as in use, and deactivating it frees the coin. All bursts draw on the same pool, so
 * overlapping ones compete for coins.
 */
#include "game/ending/CoinsGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ending/MoveCoins.h"
#include "game/runner/Cues.h"
#include "game/services/Vibration.h"

namespace game {

void CoinsGenerator::reflect(eng::Reflector& r) {
    r.field("endingPosition", endingPosition);
    r.field("ending2", ending2);
    r.field("coin1", coin1);
    r.field("InitDelay", InitDelay);
    r.field("randomDifference", randomDifference);
    r.field("waitInGenerate", waitInGenerate);
    r.field("totalNumOfCoins", totalNumOfCoins);
    r.field("PollingArray", PollingArray);
}

void CoinsGenerator::start() {
    // A cloned fountain starts with its own, empty pool.
    pool_.clear();
    const int size = static_cast<int>(PollingArray.size());
    if (!coin1) {
        if (size > 0) eng::log::error("CoinsGenerator on '" + name() + "': coin1 is not set; no coins will fly");
        return;
    }
    pool_.fill(coin1->gameObject(), size, &transform());
    for (int i = 0; i < size; ++i) {
        eng::GameObject* entry = pool_.entry(static_cast<std::size_t>(i));
        PollingArray[static_cast<std::size_t>(i)] = entry ? entry->getComponent<MoveCoins>() : nullptr;
    }
}

void CoinsGenerator::onDisable() {
    if (gameObject().activeInHierarchy()) return;  // only the component was disabled: the coins fly on
    for (const eng::Ref<MoveCoins>& coin : PollingArray)
        if (coin) coin->gameObject().setActive(false);
}

MoveCoins* CoinsGenerator::getFromPool() const { return pool_.request<MoveCoins>(); }

void CoinsGenerator::Generate(eng::Transform* temp, int Coins) {
    if (!temp) temp = endingPosition.get();
    // Only -1 means "keep"; 0 is stored and gives bursts without coins, though the vibration and
    // sound still play.
    if (Coins != -1) totalNumOfCoins = Coins;
    Vibration::Vibrate(world(), kVibrateMilliseconds);
    startRoutine(burst(temp));
}

eng::Routine CoinsGenerator::burst(eng::Ref<eng::Transform> temp) {
    co_await eng::seconds(InitDelay);
    Cues::play(SoundType::CashMove, kSoundVolume);
    eng::Random& random = world().random();
    for (int i = 0; i < totalNumOfCoins; ++i) {
        // The wait precedes each coin, the first included: at 0.125 s, ten coins take about 1.25
        // s.
        co_await eng::seconds(waitInGenerate);
        MoveCoins* coin = getFromPool();
        if (!coin) co_return;  // the pool ran dry: the rest of this burst is not made up
        tempCoins = coin;
        coin->gameObject().setActive(true);
        // Null only if no destination was passed and endingPosition is unset too; the coin then
        // keeps the target it had.
        if (temp) coin->target = temp;
        const float x = random.range(-randomDifference, randomDifference);
        const float y = random.range(-randomDifference, randomDifference);
        coin->Move(eng::Vec3(x, y, 0));
    }
}

}  // namespace game
