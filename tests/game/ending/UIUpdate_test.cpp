#include "game/ending/UIUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ending/CashScene.h"

using game::GameData;
using game::UIUpdate;

namespace {

// 8 frames a second: a count (1 s) is exactly eight frames and a Delay of
// 0.25 s exactly two, so whole lists of shown values compare exactly.
constexpr float kFrame = 0.125f;

struct UIUpdateTest : ::testing::Test {
    game::testing::CashScene scene;
    eng::World& world = scene.world;

    // A counter as the scene has it, enabled when made. `settledOn`: the
    // total the counters last settled on in this process.
    UIUpdate& makeCounter(int settledOn, int stored, const char* name = "Coins") {
        UIUpdate::oldvalue = settledOn;
        UIUpdate::newValue = settledOn;
        GameData::Store().setInt("Coins", stored);  // a balance from an earlier session, not published
        eng::GameObject& o = scene.uiObject(name, {0, 800});
        o.setActive(false);
        auto& counter = o.addComponent<UIUpdate>();
        counter.Text = o.addComponent<eng::Text>();
        counter.Delay = 0.25f;
        o.setActive(true);
        return counter;
    }
    // The text shown now, then after each of `n` frames.
    std::vector<std::string> shown(const UIUpdate& counter, int n) {
        std::vector<std::string> out{counter.Text->text};
        for (int i = 0; i < n; ++i) {
            world.step(kFrame);
            out.push_back(counter.Text->text);
        }
        return out;
    }
};

using Shown = std::vector<std::string>;

}  // namespace

TEST_F(UIUpdateTest, CountsInStepsAboveTheThresholdAfterThePauseAndEndsOnTheTotal) {
    struct Case {
        const char* what;
        int from, to;
        float speed;
        Shown display;  // when set, after the pause, each of the 8 counting frames, then one more
    };
    const Case cases[] = {
        {"every step is above 50", 100, 900, 1,
         {"100", "100", "100", "200", "300", "400", "500", "600", "700", "800", "900", "900"}},
        {"small steps wait until they pass 50", 100, 160, 1,
         {"100", "100", "100", "100", "100", "100", "100", "100", "100", "152", "160", "160"}},
        {"Speed 2 arrives half-way through the second", 100, 900, 2,
         {"100", "100", "100", "300", "500", "700", "900", "900", "900", "900", "900", "900"}},
        {"spending shows nothing until the count ends", 900, 400, 1,
         {"900", "900", "900", "900", "900", "900", "900", "900", "900", "900", "400", "400"}},
        {"the short format", 1000, 3000, 1,
         {"1K", "1K", "1K", "1.3K", "1.5K", "1.8K", "2K", "2.3K", "2.5K", "2.8K", "3K", "3K"}},
    };
    for (const Case& c : cases) {
        UIUpdate& counter = makeCounter(c.from, c.from, c.what);
        counter.Speed = c.speed;
        GameData::SetCoins(c.to);
        EXPECT_EQ(shown(counter, 11), c.display) << c.what;
        EXPECT_EQ(UIUpdate::oldvalue, c.to) << c.what;
        EXPECT_EQ(counter.lastVisible, c.to) << c.what;
        counter.gameObject().setActive(false);
    }
}

TEST_F(UIUpdateTest, FirstChangeOfTheProcessCountsFromZeroAndHoldsTheShownBalance) {
    UIUpdate::ResetStatics();
    UIUpdate& counter = makeCounter(0, 600);
    EXPECT_EQ(counter.Text->text, "600");
    GameData::SetCoins(700);
    // The running value climbs from 0 and passes 600 + 50 only on its last frame.
    EXPECT_EQ(shown(counter, 11), (Shown{"600", "600", "600", "600", "600", "600", "600", "600", "600", "600",
                                         "700", "700"}));
}

TEST_F(UIUpdateTest, NothingMovesWhileTheTotalIsSettled) {
    UIUpdate::ResetStatics();
    UIUpdate& counter = makeCounter(0, 1234);  // a stored balance no setter has published yet
    EXPECT_EQ(shown(counter, 20), Shown(21, "1.2K"));
    EXPECT_EQ(counter.d, 0.25f);  // the pause is not even spent
}

TEST_F(UIUpdateTest, ChangeDuringTheCountRunsOnToTheNewestTotal) {
    UIUpdate& counter = makeCounter(100, 100);
    GameData::SetCoins(500);
    shown(counter, 4);  // pause and two frames of the count: 200 shown
    EXPECT_EQ(counter.Text->text, "200");
    GameData::SetCoins(900);
    // The rest of the second heads for 900 from the old total 100.
    EXPECT_EQ(shown(counter, 7), (Shown{"200", "400", "500", "600", "700", "800", "900", "900"}));
    EXPECT_EQ(UIUpdate::oldvalue, 900);
}

TEST_F(UIUpdateTest, TwoCountersBothEndOnTheSharedTotal) {
    UIUpdate& first = makeCounter(100, 100, "Menu");
    UIUpdate& second = makeCounter(100, 100, "Run");
    GameData::SetCoins(880);
    shown(first, 12);
    // The first to finish settles the shared total; the other ends on it too.
    EXPECT_EQ(first.Text->text, "880");
    EXPECT_EQ(second.Text->text, "880");
    EXPECT_EQ(second.lastVisible, 880);
}

TEST_F(UIUpdateTest, TotalsOutliveTheCountersThatShowedThem) {
    UIUpdate& counter = makeCounter(100, 100);
    GameData::SetCoins(300);
    shown(counter, 11);
    eng::destroy(counter.gameObject());
    world.step(kFrame);
    EXPECT_EQ(UIUpdate::oldvalue, 300);
    EXPECT_EQ(UIUpdate::newValue, 300);
    EXPECT_EQ(GameData::CoinCounterTarget, 300);  // one shared value with the balance's setter
}
