#pragma once
// The seven-day reward calendar. Collected rewards are counted and the date of
// the last one is stored, so the calendar knows whether a reward was taken
// today (by the device's local date). With nothing taken yet, or the week
// complete, and nothing taken today, it starts over at its first day.
//
// A claim collects the open tiles, pays the next day's coins and marks that
// tile, then closes the panel a second later. A claim on a day that already
// had one pays nothing, and a finished week starts over with its count at 0,
// so no claim ever reaches past the last day.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/CollectionDate.h"
#include "game/meta/Day.h"
#include "game/meta/RewardDay.h"

namespace game {

class DailyReward : public eng::ComponentOf<DailyReward> {
public:
    static constexpr int kWeek = 7;
    static constexpr float kCloseSeconds = 1;

    // --- Designer-set ---
    std::vector<Day> Days;       // index i describes tile i
    float SetupDelay = 2;        // = 2 s before the first set-up
    eng::Ref<eng::Button> ClaimButton;  // the panel's claim button: offered while a reward can be taken today
    eng::Ref<eng::Text> ClaimText;      // its caption

    // --- State ---
    std::vector<eng::Ref<RewardDay>> alldays;  // the tiles, in hierarchy order
    CollectionDate RewardCollectionDate;

    static int CollectedRewards();  // "CollectedRewards", kept within 0..7
    static void SetCollectedRewards(int value);

    void ClaimRewardNormal();
    void CollectReward(int day);  // day counted from 1; pays nothing
    void SetupRewards();
    void SetDay(int day);  // day counted from 0
    bool isAvailable();
    void ResetAllDays();
    bool RewardCollectedToday() const;
    void SetRewardCollectionDate();
    void disableObject();
    // A claim now would pay: nothing taken today and a day left in the list.
    bool canClaim();

    void awake() override;
    void reflect(eng::Reflector& r) override;

private:
    RewardDay* tile(int index) const;
    void refreshClaim();
};

}  // namespace game
