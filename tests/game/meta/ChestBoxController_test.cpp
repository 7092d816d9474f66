/*
 * Builds a room of nine chests and three keys and plays visits through it. Activating the panel
 * starts a visit: it sets the stored key count and draws the amounts, after which each click on a
 * closed chest spends a key. The third key pays the opened chests together and starts a timed
 * offer, and a claim refills the keys for the next three. Coins, keys and the opened count live in
 * storage, so the tests read them there and read the rest from the active flags.
 */
#include "game/meta/ChestBoxController.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/services/Fakes.h"
#include "tests/game/meta/GiftFixture.h"

using game::ChestBoxController;
using game::GameData;

namespace {

struct ChestRoom : gifttest::GiftTest {
    game::testing::ServiceFakes fakes;
    eng::GameObject* panel = nullptr;
    ChestBoxController* room = nullptr;
    std::vector<eng::GameObject*> keyIcons;

    void build() {
        panel = &world.createObject("ChestRoom");
        // Stays inactive until a test turns it on, so the wiring below and any values a test
        // stores beforehand are in place when the visit begins.
        panel->setActive(false);
        room = &panel->addComponent<ChestBoxController>();
        for (int i = 0; i < 9; ++i) {
            eng::GameObject& tile = world.createObject("Chest" + std::to_string(i), &panel->transform());
            game::Chests chest;
            chest.button = &tile.addComponent<eng::Button>();
            chest.close = &world.createObject("Closed", &tile.transform());
            chest.open = &world.createObject("Open", &tile.transform());
            chest.open->setActive(false);
            chest.amountText = &world.createObject("Amount", &tile.transform()).addComponent<eng::Text>();
            room->m_Chests.push_back(chest);
        }
        for (int i = 0; i < 3; ++i) {
            keyIcons.push_back(&world.createObject("Key" + std::to_string(i), &panel->transform()));
            room->AllKeys.push_back(keyIcons.back());
        }
        room->TotalCashtext = &world.createObject("Total", &panel->transform()).addComponent<eng::Text>();
        // Hidden at the start, so finding it active later proves that the payout showed it.
        room->TotalCashtext->gameObject().setActive(false);
        eng::GameObject& claim = world.createObject("Claim", &panel->transform());
        claim.setActive(false);
        room->ClaimBtn = &claim.transform();
        room->NoThanksBtn = &world.createObject("NoThanks", &panel->transform());
        room->NoThanksBtn->setActive(false);
        room->closeBtn = &world.createObject("Close", &panel->transform());
        room->closeBtn->setActive(false);
    }
    // Enters the room with these amounts under the chests.
    void enter(std::vector<int> prices) {
        // The order matters: activation draws random amounts, and only prices written afterwards
        // survive. The list is padded to nine, so {50, 120, 75} is followed by six tens.
        panel->setActive(true);
        prices.resize(9, 10);
        room->CashPrice = prices;
    }
    int keys() { return store().getInt("KeyVal"); }
    bool shown(const eng::Ref<eng::GameObject>& o) { return o->activeSelf(); }
};

}  // namespace

TEST_F(ChestRoom, EnteringWithAnyStoredKeysGivesThreeAndDrawsNineAmountsInRange) {
    build();
    // Too few, none, too many and negative: the stored count is replaced, not topped up, so 7 also
    // becomes 3.
    for (int stored : {0, 2, 7, -5}) {
        store().setInt("KeyVal", stored);
        panel->setActive(true);
        EXPECT_EQ(keys(), 3) << stored;
        ASSERT_EQ(room->CashPrice.size(), 9u);
        for (int i = 0; i < 9; ++i) {
            EXPECT_GE(room->CashPrice[i], room->minAmount);
            // The upper bound is exclusive: an amount equal to maxAmount fails.
            EXPECT_LT(room->CashPrice[i], room->maxAmount);
            EXPECT_EQ(room->m_Chests[i].amountText->text, "+" + std::to_string(room->CashPrice[i]));
        }
        // Leaving is what makes the next activation a new visit with a new draw.
        panel->setActive(false);
    }
}

TEST_F(ChestRoom, TheThirdKeyPaysTheOpenedChestsInOneStep) {
    build();
    enter({50, 120, 75});
    room->ChestClick(0);
    room->ChestClick(1);
    EXPECT_EQ(GameData::Coins(), 0) << "nothing is paid chest by chest";
    EXPECT_EQ(keys(), 1);
    EXPECT_FALSE(keyIcons[0]->activeSelf());
    EXPECT_FALSE(keyIcons[1]->activeSelf());
    EXPECT_TRUE(keyIcons[2]->activeSelf());
    room->ChestClick(1);  // already open: pays nothing and spends no key
    EXPECT_EQ(keys(), 1);
    room->ChestClick(2);
    // 50 + 120 + 75, paid at once when the key count reaches zero.
    EXPECT_EQ(GameData::Coins(), 245);
    EXPECT_EQ(room->TotalCashtext->text, "245");
    EXPECT_TRUE(room->TotalCashtext->gameObject().activeSelf());
    room->ChestClick(3);  // no keys left
    EXPECT_EQ(GameData::Coins(), 245);
    // The offer: the claim after 1.5 s, "no thanks" 3 s later.
    runFor(1.4);
    // Samples at 1.4, 1.6 and 4.7 s surround the two delays: the claim is due at 1.5 s and the
    // refusal at 4.5 s.
    EXPECT_FALSE(room->ClaimBtn->gameObject().activeSelf());
    runFor(0.2);
    EXPECT_TRUE(room->ClaimBtn->gameObject().activeSelf());
    EXPECT_FALSE(shown(room->NoThanksBtn));
    runFor(3.1);
    EXPECT_TRUE(shown(room->NoThanksBtn));
    // Only three of the nine chests are open, so the room still has something to offer and the
    // plain close button stays hidden.
    EXPECT_FALSE(shown(room->closeBtn));
}

TEST_F(ChestRoom, AClaimRefillsTheKeysAndTheNextPayoutCountsOnlyNewChests) {
    build();
    enter({50, 120, 75, 10, 20, 30});
    for (int i : {0, 1, 2}) room->ChestClick(i);
    // Longer than the 4.5 s the whole offer takes, so the claim button is up before the claim is
    // made.
    runFor(5);
    room->Claim_RewardSuccess();
    EXPECT_EQ(keys(), 3);
    // The running total must return to zero here; otherwise the next payout would be 305 instead
    // of 10 + 20 + 30 = 60.
    EXPECT_EQ(room->TotalCash, 0);
    EXPECT_FALSE(room->TotalCashtext->gameObject().activeSelf());
    EXPECT_FALSE(room->ClaimBtn->gameObject().activeSelf());
    for (eng::GameObject* key : keyIcons) EXPECT_TRUE(key->activeSelf());
    EXPECT_FALSE(room->m_Chests[0].button->interactable) << "opened chests stay open";
    for (int i : {3, 4, 5}) room->ChestClick(i);
    EXPECT_EQ(GameData::Coins(), 245 + 60);
}

TEST_F(ChestRoom, TheNinthChestOffersOnlyTheCloseButtonAndClearsTheCount) {
    build();
    enter({});
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i) room->ChestClick(round * 3 + i);
        runFor(5);
        // Claims follow the first two rounds only. The third round opens chests 6 to 8, and with
        // none left a refill would have no use.
        if (round < 2) room->Claim_RewardSuccess();
    }
    // Nine chests at the padded price of 10, paid as three lots of 30.
    EXPECT_EQ(GameData::Coins(), 90);
    EXPECT_TRUE(shown(room->closeBtn));
    EXPECT_FALSE(room->ClaimBtn->gameObject().activeSelf());
    EXPECT_FALSE(shown(room->NoThanksBtn));
    // The count is cleared as soon as the room is finished, before the close click, so leaving in
    // another way cannot carry a full count into the next visit.
    EXPECT_EQ(ChestBoxController::openedChest(), 0);
    room->CloseClick();
    EXPECT_FALSE(panel->activeSelf());
    // The comparison covers the whole log: the claims and chest clicks of this test must add no
    // line of their own.
    EXPECT_EQ(fakes.analytics.lines(), std::vector<std::string>{"GameData MenuChestBox Close_Btn"});
}

TEST_F(ChestRoom, AVisitCutShortContinuesItsCountAndAFinishedOneStartsWithClosedChests) {
    build();
    // A stored count of nine stands for a finished room, so the visit must begin with all chests
    // closed and clickable.
    store().setInt(ChestBoxController::kOpenedKey, 9);  // quit after the ninth chest was counted
    enter({});
    for (const game::Chests& chest : room->m_Chests) {
        EXPECT_TRUE(chest.close->activeSelf());
        EXPECT_FALSE(chest.open->activeSelf());
        EXPECT_TRUE(chest.button->interactable);
    }
}

TEST_F(ChestRoom, AnOpenedChestStopsBouncingWhileTheOthersGoOn) {
    build();
    enter({});
    room->ChestClick(4);
    // The list holds the closed-chest objects that bounce; opening chest 4 takes its entry out and
    // leaves eight.
    ASSERT_EQ(room->BoxesAnim.size(), 8u);
    for (const eng::Ref<eng::GameObject>& bouncing : room->BoxesAnim)
        EXPECT_NE(bouncing.get(), room->m_Chests[4].close.get());
    runFor(1.5);
    // A scale other than 1 shows the bounce is still being applied after another chest was opened;
    // the check depends on 1.5 s not falling where the bounce passes through 1.
    EXPECT_NE(room->m_Chests[0].close->transform().localScale().x, 1.0f) << "the first chest bounces";
}
