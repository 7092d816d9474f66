/*
 * Checks the level-end offer on a level worth 100: the plain claim pays 100, the watched video
 * 500, and either one pays once and reloads the scene three seconds later. fixedOffer puts the
 * offer on the screen and links the video's reward to it; complete then opens the screen. The
 * payment is read from GameData, the fountain burst from the vibrations.
 */
#include "game/ending/MultiReward.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "tests/game/ending/RewardScene.h"

using game::GameData;
using game::MultiReward;
using rewardtest::RewardScene;
using Lines = std::vector<std::string>;

namespace {

// Call it between buildRewards, which makes the buttons, text and fountain linked here, and
// complete, which opens the screen that shows the amount.
MultiReward& fixedOffer(RewardScene& s) {
    auto& offer = s.screen->addComponent<MultiReward>();
    offer.MultiBtn = s.multiBtn;
    offer.NormalBtn = s.normalBtn;
    offer.MultipleText = s.amountText;
    offer.coinsGen = s.fountain;
    eng::Ref<MultiReward> live(&offer);
    s.video->OnRewarded.addListener([live] {
        if (live) live->Rewarded();
    });
    return offer;
}

struct PayCase {
    const char* name;
    std::function<void(RewardScene&, MultiReward&)> claim;
    int paid;
};

}  // namespace

TEST(MultiReward, PaysOnceThenMovesToTheNextLevelThreeSecondsLater) {
    const PayCase cases[] = {
        {"plain claim", [](RewardScene&, MultiReward& offer) { offer.NormalReward(); }, 100},
        {"video watched",
         [](RewardScene& s, MultiReward&) {
             s.pressVideo();
             s.fakes.ads.grantRewards();
         },
         500},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardScene s;
        s.buildRewards();
        MultiReward& offer = fixedOffer(s);
        s.complete();
        EXPECT_EQ(s.amountText->text, "500");
        EXPECT_TRUE(s.buttonsLive());

        c.claim(s, offer);
        EXPECT_EQ(GameData::Coins(), c.paid);
        EXPECT_TRUE(s.buttonsDead());
        EXPECT_EQ(s.vibrations(), (std::vector<int>{20}));  // one fountain burst

        // A late video or a direct second call pays nothing more.
        offer.Rewarded();
        offer.NormalReward();
        EXPECT_EQ(GameData::Coins(), c.paid);
        EXPECT_EQ(s.vibrations().size(), 1u);

        // Counted from here because setting up the stage has already loaded the scene once. The
        // two waits, 2.95 s and then 3.05 s in total, bracket the three seconds.
        const int loads = s.world.sceneLoads();
        s.runFor(2.95f);
        EXPECT_EQ(s.world.sceneLoads(), loads);
        EXPECT_TRUE(s.analytics().empty());
        s.runFor(0.1f);  // the scene is reloaded: its objects are gone
        EXPECT_EQ(s.world.sceneLoads(), loads + 1);
        EXPECT_EQ(s.analytics(), (Lines{"GameData LVL_1 Complete_Next"}));
        EXPECT_EQ(GameData::Coins(), c.paid);
    }
}

TEST(MultiReward, AVideoClosedEarlyPaysNothingAndKeepsTheOffer) {
    RewardScene s;
    s.buildRewards();
    fixedOffer(s);
    s.complete();
    s.pressVideo();
    EXPECT_EQ(s.fakes.ads.calls, (Lines{"ShowRewarded LevelComplete_Multiply"}));
    // Ends the video without its reward, so Rewarded is not called. The four seconds that follow
    // outlast the three-second wait a payment would have started.
    s.fakes.ads.dropRewards();
    const int loads = s.world.sceneLoads();
    s.runFor(4);
    EXPECT_EQ(GameData::Coins(), 0);
    EXPECT_TRUE(s.buttonsLive());
    EXPECT_EQ(s.world.sceneLoads(), loads);
}
