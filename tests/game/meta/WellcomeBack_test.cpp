/*
 * Checks which multiplier a needle position gives, and that either way of collecting the gift pays
 * out once. The fixture wires a gift panel while it is inactive and then switches it on; the test
 * lets it run, collects twice and compares the coins with the amount on display.
 */
#include "game/meta/WellcomeBack.h"

#include <gtest/gtest.h>

#include "game/data/GameData.h"
#include "tests/game/meta/GiftFixture.h"

using game::WellcomeBack;

TEST(WellcomeBack, TheNeedleZonesReadFiveFourThree) {
    struct Row {
        float x;
        int multiply;
    } rows[] = {{0, 5}, {30, 5}, {-34.9f, 5}, {35, 4}, {60, 4}, {-93, 4}, {93.4f, 3}, {100, 3}, {-140, 3}};
    // The sign of the position does not matter, only its distance from the centre: -34.9 still
    // gives 5 while 35 gives 4, and -93 gives 4 while 93.4 gives 3.
    for (const Row& row : rows) EXPECT_EQ(WellcomeBack::MultiplierAt(row.x, 140), row.multiply) << row.x;
}

namespace {

struct MultiplierGift : gifttest::GiftTest {
    WellcomeBack* gift = nullptr;
    eng::Text* amount = nullptr;
    eng::Transform* needle = nullptr;

    void build() {
        eng::GameObject& panel = world.createObject("MultiplierGift");
        panel.setActive(false);
        gift = &panel.addComponent<WellcomeBack>();
        needle = &world.createObject("Needle", &panel.transform()).transform();
        gift->Indicator = needle;
        // A straight line from (-1, -1) to (1, 1), so the curve returns its input unchanged.
        gift->Behavior = eng::AnimationCurve({{-1, -1, 1, 1}, {1, 1, 1, 1}});
        gift->Distance = 140;
        gift->speed = 1.3f;
        amount = &world.createObject("Amount", &panel.transform()).addComponent<eng::Text>();
        gift->RewardAmount = amount;
        gift->collect = &world.createObject("Collect", &panel.transform()).addComponent<eng::Button>();
        gift->collectMulti = &world.createObject("CollectMulti", &panel.transform()).addComponent<eng::Button>();
        panel.setActive(true);
    }
};

}  // namespace

TEST_F(MultiplierGift, BothCollectPathsCreditTheAmountShownOnce) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "CollectReward2x" : "CollectReward");
        auto collect = [&] { doubled ? gift->CollectReward2x() : gift->CollectReward(); };
        // Starting each pass from zero makes the balance equal to this pass's payout; a second
        // credit would make it twice the text.
        game::GameData::SetCoins(0);
        build();
        runFor(0.7);
        collect();
        collect();  // a second tap while it opens
        runFor(2.5);
        ASSERT_TRUE(amount->gameObject().activeSelf());
        EXPECT_EQ(std::to_string(game::GameData::Coins()), amount->text);
        EXPECT_EQ(game::GameData::Coins() % gift->randomAmount, 0) << "the drawn amount times the multiplier";
        runFor(3.1);
        EXPECT_FALSE(gift->gameObject().activeSelf());
    }
}
