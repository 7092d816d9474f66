// The shop and the upgrades in the shipped game, through the input a player
// gives: the bot earns coins in the first level, then a player taps UPGRADES
// and buys a level-up, taps SHOP and buys a hand look, and starts the next run
// with the nails on the runner's hands; a later start of the game shows both
// purchases again.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/HandManager.h"
#include "game/meta/ShopBtn.h"
#include "game/meta/ShopSystem.h"
#include "game/meta/Upgrading.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

// A finger down and up at the middle of what is on screen, then the frame that handles it.
void tapOn(eng::World& world, eng::GameObject& target) {
    auto* rect = target.getComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr) << target.name;
    const eng::Vec2 at = rect->screenRect().center();
    auto& input = *world.system<eng::Input>();
    input.queue(eng::InputEvent::touchDown(3, at));
    input.queue(eng::InputEvent::touchUp(3, at));
    world.step(1.0f / 60);
}

eng::GameObject& child(eng::GameObject& panel, const std::string& path) {
    eng::Transform* t = panel.transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
}

game::HandManager& hands(eng::World& world) { return *world.findObjectOfType<game::HandManager>(); }

}  // namespace

TEST(ShopScenario, CoinsEarnedInALevelBuyAnUpgradeAndAHandLookThatShowInTheNextRun) {
    TempData temp("shop");
    resetProcessState();
    {
        // The bot plays the first level to its payout and the reload into the second.
        app::GameSession session(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        const int firstLoad = world.sceneLoads();
        ASSERT_TRUE(runUntil(world, [&] { return world.sceneLoads() > firstLoad; }, 300))
            << "the first level never ended; the run is '" << app::runState(world) << "'";
    }
    resetProcessState();
    app::Options player = botOptions(temp.dir);
    player.autoplay = false;
    app::GameSession session(player, SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    world.runFrames(2);
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    const int earned = game::GameData::Coins();
    ASSERT_GE(earned, 100) << "the first level paid too little for the cheapest hand look";
    ASSERT_FALSE(hands(world).Nails->activeSelf());

    // UPGRADES shows from the second level on; its first row is bought with coins
    // when they suffice, with a video otherwise.
    ASSERT_TRUE(gm->Upgrading->activeInHierarchy());
    tapOn(world, *gm->Upgrading);
    auto* upgrading = world.findObjectOfType<game::Upgrading>();
    ASSERT_NE(upgrading, nullptr) << "UPGRADES opened no panel";
    const game::UpgradeThing& oven = upgrading->UpgradeButtons[0];
    EXPECT_EQ(oven.lvl->text, "Lvl.1");
    const bool paysWithCoins = earned >= 1000;
    EXPECT_EQ(oven.coinsBtn->activeSelf(), paysWithCoins);
    tapOn(world, *oven.btn);
    ASSERT_TRUE(runUntil(world, [&] { return oven.currentLvl() == 2; }, 15)) << "the upgrade was never granted";
    world.runFrames(2);
    EXPECT_EQ(oven.lvl->text, "Lvl.2");
    const int afterUpgrade = paysWithCoins ? earned - 1000 : earned;
    EXPECT_EQ(game::GameData::Coins(), afterUpgrade);
    tapOn(world, child(upgrading->gameObject(), "Card/Close"));
    EXPECT_FALSE(upgrading->gameObject().activeInHierarchy());

    // SHOP: the hands tab shows first; the painted nails cost 100.
    tapOn(world, *gm->ShopeButton);
    ASSERT_TRUE(gm->ShopPanel->activeInHierarchy());
    auto* shop = gm->ShopPanel->getComponent<game::ShopSystem>();
    game::ShopBtn& nails = *shop->Tabs[0].Data[1].get();
    ASSERT_EQ(nails.state, game::BuyState::Coins);
    const int price = nails.Price;
    ASSERT_TRUE(nails.gameObject().activeInHierarchy());
    tapOn(world, nails.gameObject());
    EXPECT_EQ(nails.state, game::BuyState::Selected);
    EXPECT_EQ(game::GameData::Coins(), afterUpgrade - price);
    EXPECT_TRUE(hands(world).Nails->activeSelf()) << "the hands did not change at once";
    tapOn(world, child(*gm->ShopPanel, "Card/Close"));
    EXPECT_FALSE(gm->ShopPanel->activeInHierarchy());

    // The next run starts with a touch on the track, and carries the look.
    auto& input = *world.system<eng::Input>();
    const eng::Vec2 track{input.screenWidth() * 0.5f, input.screenHeight() * 0.25f};
    input.queue(eng::InputEvent::touchDown(0, track));
    world.runFrames(30);
    ASSERT_EQ(app::runState(world), "running");
    EXPECT_TRUE(hands(world).Nails->activeInHierarchy());
    EXPECT_FALSE(hands(world).Tattos[0]->activeSelf());
    input.queue(eng::InputEvent::touchUp(0, track));
    world.step(1.0f / 60);

    // A later start of the game: the hands wear the nails from the first frame and
    // the upgrade panel shows the level bought.
    resetProcessState();
    app::GameSession again(player, SUGARLINE_CONTENT_DIR);
    eng::World& later = again.world();
    later.runFrames(2);
    EXPECT_TRUE(hands(later).Nails->activeSelf());
    game::GameManager* next = game::GameManager::Instance();
    tapOn(later, *next->Upgrading);
    auto* panel = later.findObjectOfType<game::Upgrading>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UpgradeButtons[0].lvl->text, "Lvl.2");
    EXPECT_EQ(panel->UpgradeButtons[0].Coins->text, "2000");
    EXPECT_EQ(game::GameData::Coins(), afterUpgrade - price);
}
