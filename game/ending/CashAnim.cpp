/*
 * Fills a pool of label clones at start, then turns each payout into a short coroutine that waits,
 * takes an idle label, writes and colours its text and places it on the screen. A label counts as
 * taken while its object is active, so activating it reserves it and deactivating it gives it
 * back.
 */
#include "game/ending/CashAnim.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ending/CashAmount.h"
#include "game/ending/CashScreenPoint.h"

namespace game {

namespace {
const eng::Color kGoodColor{0, 1, 0, 1};  // green
const eng::Color kBadColor{1, 0, 0, 1};   // red
}  // namespace

CashAnim* CashAnim::Instance() {
    // The search runs only while nothing is kept, and a search that finds nothing is repeated on
    // the next call.
    if (CashAnim* kept = instance.get()) return kept;
    if (!eng::World::hasCurrent()) return nullptr;
    instance = eng::World::current().findObjectOfType<CashAnim>();
    return instance.get();
}

void CashAnim::reflect(eng::Reflector& r) {
    r.field("PrefebObj", PrefebObj);
    r.field("totalNumOfCash", totalNumOfCash);
    r.field("PollingArray", PollingArray);
}

void CashAnim::start() {
    // A cloned CashAnim starts with its own, empty pool.
    pool_.clear();
    // Only the array's length matters as input; its slots are overwritten with the clones below.
    const int size = static_cast<int>(PollingArray.size());
    if (!PrefebObj) {
        if (size > 0) eng::log::error("CashAnim on '" + name() + "': PrefebObj is not set; no cash labels will show");
        return;
    }
    pool_.fill(PrefebObj->gameObject(), size, &transform());
    for (int i = 0; i < size; ++i) {
        eng::GameObject* entry = pool_.entry(static_cast<std::size_t>(i));
        PollingArray[static_cast<std::size_t>(i)] = entry ? entry->getComponent<CashAmount>() : nullptr;
    }
}

CashAmount* CashAnim::getFromPool() const { return pool_.request<CashAmount>(); }

void CashAnim::Generate(eng::Transform* pos, int val, int type) {
    // Read before the delay, so a pos destroyed meanwhile still leaves a place; a null pos gives
    // the world origin.
    const eng::Vec3 lastKnown = pos ? pos->position() : eng::Vec3(0);
    startRoutine(showLabel(pos, lastKnown, val, type));
}

eng::Routine CashAnim::showLabel(eng::Ref<eng::Transform> pos, eng::Vec3 lastKnown, int val, int type) {
    co_await eng::seconds(kLabelDelay);
    // Requested after the wait and activated without another suspension, so two pending payouts
    // cannot take the same label.
    CashAmount* label = getFromPool();
    if (!label) co_return;  // every label is in use: this one is dropped
    tempCoins = label;
    label->gameObject().setActive(true);

    const bool bad = type != 0;
    // Widened before negating, because the lowest int has no positive counterpart in int. A val of
    // 10 with type 1 becomes -10.
    const std::int64_t amount = bad ? -static_cast<std::int64_t>(val) : val;
    if (eng::Text* text = label->txt.get()) {
        text->color = bad ? kBadColor : kGoodColor;
        text->text = CashAmount::AmountText(amount);
    }

    // The cake may have gone in the meantime: the label still shows where it was.
    const eng::Vec3 from = pos ? pos->position() : lastKnown;
    eng::Transform& placed = label->transform();
    if (auto screen = screenPointOf(world(), eng::Vec3(0, from.y, from.z), placed.position().z))
        placed.setPosition(*screen);
}

}  // namespace game
