/*
 * Runs the reward week from two stored facts, the count of collected rewards and the date of the
 * last one. SetupRewards gathers the tiles and draws each through SetDay; ClaimRewardNormal pays,
 * moves the count and date on, and refreshes the button. isAvailable reads like a query but also
 * restarts the week, so SetDay and canClaim call it before they look at tiles or the count.
 */
#include "game/meta/DailyReward.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/StoreKeys.h"
#include "game/services/LocalClock.h"

namespace game {

// Limited on reading as well as on writing, so a stored 12 counts as 7, a finished week, and a
// negative value as 0.
int DailyReward::CollectedRewards() { return std::clamp(GameData::Store().getInt(keys::CollectedRewards, 0), 0, kWeek); }

void DailyReward::SetCollectedRewards(int value) { GameData::Store().setInt(keys::CollectedRewards, std::clamp(value, 0, kWeek)); }

void DailyReward::awake() { invoke("SetupRewards", SetupDelay, [this] { SetupRewards(); }); }

// Returns null both for an index outside the gathered tiles and for an empty reference, so callers
// need just one test.
RewardDay* DailyReward::tile(int index) const {
    if (index < 0 || index >= static_cast<int>(alldays.size())) return nullptr;
    return alldays[static_cast<std::size_t>(index)].get();
}

// All three parts must match. A date that was never stored reads 0, 0, 0 and matches no day, so a
// new player counts as not having collected.
bool DailyReward::RewardCollectedToday() const {
    const LocalDateTime today = LocalClock::now();
    return RewardCollectionDate.day() == today.day && RewardCollectionDate.month() == today.month &&
           RewardCollectionDate.year() == today.year;
}

void DailyReward::SetRewardCollectionDate() {
    const LocalDateTime today = LocalClock::now();
    RewardCollectionDate.set(today.day, today.month, today.year);
}

void DailyReward::ResetAllDays() {
    for (const eng::Ref<RewardDay>& day : alldays)
        if (RewardDay* d = day.get()) {
            d->setAvailable(false);
            d->setCollected(false);
        }
    if (RewardDay* first = tile(0)) {
        first->setAvailable(true);
        first->setCollected(false);
    }
}

bool DailyReward::isAvailable() {
    const int collected = CollectedRewards();
    // At count 7 the restart also sets the count to 0. At count 0 the tiles are reset again on
    // each call until something is collected. A week finished today stays as it is until the date
    // changes.
    if ((collected == 0 || collected == kWeek) && !RewardCollectedToday()) {
        ResetAllDays();
        // A finished week starts over from its first day.
        if (collected == kWeek) SetCollectedRewards(0);
    }
    for (const eng::Ref<RewardDay>& day : alldays)
        if (RewardDay* d = day.get(); d && d->available() && !d->Collected()) return true;
    return false;
}

void DailyReward::SetupRewards() {
    alldays.clear();
    // The list is filled completely before the first SetDay, because the isAvailable call in there
    // may reset every tile in it.
    for (RewardDay* day : getComponentsInChildren<RewardDay>()) alldays.emplace_back(day);
    for (int i = 0; i < static_cast<int>(alldays.size()); ++i) SetDay(i);
    refreshClaim();
}

void DailyReward::SetDay(int day) {
    // Comes first so that a restart has already reached the tile whose flags are read below.
    isAvailable();
    RewardDay* t = tile(day);
    if (!t) return;
    if (day < static_cast<int>(Days.size())) {
        const Day& d = Days[static_cast<std::size_t>(day)];
        if (eng::Text* text = t->day_txt.get()) text->text = "DAY " + std::to_string(d.day);
        if (eng::Image* icon = t->Icon.get()) icon->sprite = d.icon;
        if (eng::Text* text = t->amount_txt.get()) text->text = std::to_string(d.amount);
    } else {
        eng::log::warning("DailyReward on '" + name() + "': tile " + std::to_string(day) +
                          " has no day in Days; it shows what the scene gave it");
    }
    const bool collected = t->Collected();
    if (eng::GameObject* mark = t->CollectedImage.get()) mark->setActive(collected);
    if (eng::GameObject* look = t->reward.get()) look->setActive(!collected);
    const bool open = t->available();
    if (eng::GameObject* lock = t->Lock.get()) lock->setActive(!open);
    if (eng::Button* b = t->button.get()) b->interactable = open;
}

void DailyReward::CollectReward(int day) {
    // Day 3 marks tile 2; days below 1 mark tile 0 and days above 7 mark tile 6.
    if (RewardDay* t = tile(std::clamp(day - 1, 0, kWeek - 1))) t->Collect();
    SetCollectedRewards(CollectedRewards() + 1);
    SetRewardCollectionDate();
}

bool DailyReward::canClaim() {
    if (RewardCollectedToday()) return false;
    isAvailable();  // may start the week over
    // Works out the index ClaimRewardNormal will pay: the stored count plus the tiles still open,
    // which the claim collects first. In a fresh week that is 0 + 1 = 1. The strict comparison
    // below keeps that index inside both Days and the tiles.
    int n = CollectedRewards();
    for (const eng::Ref<RewardDay>& day : alldays)
        if (RewardDay* d = day.get(); d && d->available() && !d->Collected()) ++n;
    return n < static_cast<int>(std::min(Days.size(), alldays.size()));
}

void DailyReward::ClaimRewardNormal() {
    if (alldays.empty()) SetupRewards();  // claimed before the delayed set-up ran
    if (!canClaim()) {
        refreshClaim();
        return;
    }
    for (const eng::Ref<RewardDay>& day : alldays)
        if (RewardDay* d = day.get(); d && d->available() && !d->Collected()) {
            d->Collect();
            SetCollectedRewards(CollectedRewards() + 1);
        }
    SetRewardCollectionDate();
    // Read again because the loop may have raised it. In a fresh week tile 0 brings it to 1, so
    // Days[1] is paid, tile 1 is marked and the count ends at 2; a later claim with no tile open
    // pays Days[2].
    const int n = CollectedRewards();
    GameData::AddCoins(Days[static_cast<std::size_t>(n)].amount);
    if (RewardDay* t = tile(n)) t->Collect();
    SetCollectedRewards(n + 1);
    SetRewardCollectionDate();
    refreshClaim();
    // During this second the stored date is already today's, so another tap fails canClaim and
    // pays nothing.
    invoke("disableObject", kCloseSeconds, [this] { disableObject(); });
}

void DailyReward::disableObject() { gameObject().setActive(false); }

void DailyReward::refreshClaim() {
    const bool open = canClaim();
    if (eng::Button* b = ClaimButton.get()) b->interactable = open;
    if (eng::Text* text = ClaimText.get()) text->text = open ? "CLAIM" : "COME BACK TOMORROW";
}

void DailyReward::reflect(eng::Reflector& r) {
    r.field("Days", Days);
    r.field("SetupDelay", SetupDelay);
    r.field("ClaimButton", ClaimButton);
    r.field("ClaimText", ClaimText);
}

}  // namespace game
