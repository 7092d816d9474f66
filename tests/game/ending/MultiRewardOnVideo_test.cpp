#include "game/ending/MultiRewardOnVideo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "tests/game/ending/RewardScene.h"

using game::GameData;
using game::MultiRewardOnVideo;
using rewardtest::RewardScene;
using Lines = std::vector<std::string>;

namespace {

// The needle screen: phase -1..1 maps straight onto local x -200..200, one phase
// unit per second, so n frames after opening the needle stands at x = -200 + 200 n / 60
// (until it turns back at x = 200, two seconds in).
struct NeedleScreen {
    RewardScene s;
    MultiRewardOnVideo* needle = nullptr;
    eng::Transform* indicator = nullptr;
    std::vector<eng::GameObject*> cards;  // 2, 4 and 8 cakes

    explicit NeedleScreen(bool cakes) {
        s.buildRewards();
        needle = &s.screen->addComponent<MultiRewardOnVideo>();
        indicator = &s.world.createObject("Needle", &s.screen->transform()).transform();
        needle->Indicator = indicator;
        needle->Behavior = eng::AnimationCurve::linear(-1, -1, 1, 1);
        needle->Distance = 200;
        needle->speed = 1;
        needle->AmountTxt = s.amountText;
        needle->multipleText = s.multiplierText;
        needle->MultiBtn = s.multiBtn;
        needle->NormalBtn = s.normalBtn;
        needle->coinsGen = s.fountain;
        needle->isCakereward = cakes;
        for (const char* name : {"card1", "card2", "card3"})
            cards.push_back(&s.world.createObject(name, &s.screen->transform()));
        needle->card1 = cards[0];
        needle->card2 = cards[1];
        needle->card3 = cards[2];
        s.stack->CakePrefab = s.loose[0];

        // As the scene wires it: the press freezes the needle and asks for the video,
        // whose reward pays coins or cakes.
        eng::Ref<MultiRewardOnVideo> live(needle);
        s.multiBtn->onClick.addListener([live] {
            if (live) live->OnPressWatchVideo();
        });
        s.video->OnRewarded.addListener([live, cakes] {
            if (!live) return;
            if (cakes)
                live->CakeReward();
            else
                live->Rewarded();
        });
        s.manager->LvlComplete();
        s.fakes.analytics.events.clear();
    }

    // The screen swings for n frames from opening (the first also starts its buttons).
    void swing(int frames) { s.frames(frames); }
    void watchVideo() {
        s.pressVideo();
        s.fakes.ads.grantRewards();
    }
    int cakesOnStack() const { return static_cast<int>(s.stack->AllObjsToFollow.size()); }
    int shownCard() const {
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            if (cards[static_cast<std::size_t>(i)]->activeSelf()) shown = shown * 10 + i + 1;
        return shown;
    }
};

struct ZoneCase {
    const char* name;
    int frames;  // from opening
    int money;
    int cakes;
    int card;
};

// Needle positions well inside each zone, on both sides and after the turn.
const ZoneCase kZones[] = {
    {"outer, left", 6, 2, 2, 1},      // x = -180
    {"middle, left", 30, 3, 4, 2},    // x = -100
    {"centre", 60, 4, 8, 3},          // x = 0
    {"middle, right", 90, 3, 4, 2},   // x = 100
    {"outer, right", 114, 2, 2, 1},   // x = 180
    {"middle, coming back", 150, 3, 4, 2},  // turned at 200, back to 100
};

}  // namespace

TEST(MultiRewardOnVideoZones, AbsoluteNeedlePositionPicksTheZone) {
    struct Row {
        float x;
        int money;
    };
    const Row rows[] = {{0, 4},     {49.9f, 4},  {-49.9f, 4}, {50, 3},   {-50, 3},
                        {149.9f, 3}, {-149.9f, 3}, {150, 2},   {-150, 2}, {400, 2}};
    for (const Row& row : rows) {
        const MultiRewardOnVideo::Zone zone = MultiRewardOnVideo::zoneAt(row.x);
        EXPECT_EQ(zone.money, row.money) << row.x;
        EXPECT_EQ(zone.cakes, 1 << (row.money - 1)) << row.x;  // 2, 4, 8 cakes
        EXPECT_EQ(zone.card, row.money - 1) << row.x;
    }
}

TEST(MultiRewardOnVideo, MoneyOfferPaysTheMultiplierUnderTheNeedleOnce) {
    for (const ZoneCase& zone : kZones) {
        SCOPED_TRACE(zone.name);
        NeedleScreen n(false);
        n.swing(zone.frames);
        EXPECT_EQ(n.needle->multiply, zone.money);
        EXPECT_EQ(n.s.multiplierText->text, "X" + std::to_string(zone.money));
        EXPECT_EQ(n.s.amountText->text, "+" + std::to_string(zone.money * 100));

        n.watchVideo();
        EXPECT_EQ(GameData::Coins(), zone.money * 100);
        EXPECT_TRUE(n.s.buttonsDead());
        EXPECT_EQ(n.s.vibrations(), (std::vector<int>{20}));
        n.needle->Rewarded();  // a second reward pays nothing
        EXPECT_EQ(GameData::Coins(), zone.money * 100);
        EXPECT_EQ(n.s.analytics(), (Lines{"GameData LVL_1 MultiReward"}));
        EXPECT_EQ(n.s.fakes.ads.calls, (Lines{"ShowRewarded LevelComplete_Multiply"}));
    }
}

TEST(MultiRewardOnVideo, CakeOfferAddsTheCakesUnderTheNeedleAndShowsTheirCard) {
    for (const ZoneCase& zone : kZones) {
        SCOPED_TRACE(zone.name);
        NeedleScreen n(true);
        n.swing(zone.frames);
        EXPECT_EQ(n.needle->multiply, zone.cakes);
        EXPECT_EQ(n.shownCard(), zone.card);

        n.watchVideo();
        EXPECT_EQ(n.cakesOnStack(), zone.cakes);
        EXPECT_TRUE(n.s.buttonsDead());
        n.needle->CakeReward();
        EXPECT_EQ(n.cakesOnStack(), zone.cakes);

        // Frozen for good: no resume, no reload, no coins.
        const float frozenAt = n.needle->value;
        const int loads = n.s.world.sceneLoads();
        n.s.runFor(4);
        EXPECT_EQ(n.needle->value, frozenAt);
        EXPECT_EQ(n.s.world.sceneLoads(), loads);
        EXPECT_EQ(GameData::Coins(), 0);
    }
}

TEST(MultiRewardOnVideo, ARewardLaterThanThreeSecondsPaysWhereTheNeedleSwungTo) {
    struct Row {
        float rewardAfter;  // seconds from the press
        int multiplier;
    };
    // Pressed in the centre; the needle swings on 3 s later and is in the middle zone by 3.5 s.
    for (const Row row : {Row{2.9f, 4}, Row{3.5f, 3}}) {
        SCOPED_TRACE(row.rewardAfter);
        NeedleScreen n(false);
        n.swing(60);
        n.s.pressVideo();
        n.s.runFor(row.rewardAfter);
        n.s.fakes.ads.grantRewards();
        EXPECT_EQ(GameData::Coins(), row.multiplier * 100);
    }
}

TEST(MultiRewardOnVideo, MoneyRewardReloadsIntoTheNextLevelThreeSecondsLater) {
    NeedleScreen n(false);
    n.swing(60);
    n.watchVideo();
    const int loads = n.s.world.sceneLoads();
    n.s.runFor(2.95f);
    EXPECT_EQ(n.s.world.sceneLoads(), loads);
    n.s.runFor(0.1f);  // reloaded: the screen is gone
    EXPECT_EQ(n.s.world.sceneLoads(), loads + 1);
    EXPECT_EQ(GameData::LevelNo(), 1);
    EXPECT_EQ(GameData::Coins(), 400);
}
