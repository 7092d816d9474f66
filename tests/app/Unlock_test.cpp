// The level of the colour droppers and the magnet, played by the bot in the
// shipped game from a fresh data folder: the droppers drip, the magnet pickup's
// advert switches the magnet on, and at the level's end the unlock bar fills
// the level's row of the shipped table.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ending/KeyBar.h"
#include "game/ending/NextUnlock.h"
#include "game/runner/MagnetController.h"
#include "game/runner/PlayerMovement.h"
#include "game/track/ColorDropper.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

// U1's place in the shipped level list.
int levelIndex(const std::string& name) {
    std::ifstream in(fs::path(SUGARLINE_CONTENT_DIR) / "levels" / "levels.json");
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, true, true);
    const auto& levels = list.at("children");
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].value("name", "") == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(Unlock, TheBotPlaysTheDropperLevelWithTheMagnetAndTheUnlockBarFills) {
    TempData temp("unlock");
    resetProcessState();
    app::Options options = botOptions(temp.dir);
    options.level = levelIndex("U1");
    ASSERT_GE(*options.level, 0);
    app::GameSession session(options, SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    ASSERT_TRUE(game::ContentProblems::all().empty()) << game::ContentProblems::all().front();
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    const int loads = world.sceneLoads();

    // The level's droppers drip while it loads and runs.
    bool dripped = false, magnetOn = false;
    float magnetLeft = 0;
    auto watch = [&] {
        for (game::ColorDropper* dropper : world.findObjectsOfType<game::ColorDropper>())
            for (const auto& droplet : dropper->PlacedDroplets)
                if (droplet && droplet->gameObject().activeSelf()) dripped = true;
        if (game::MagnetController* magnet = gm->Player->Magnet.get(); magnet && magnet->gameObject().activeSelf()) {
            magnetOn = true;
            magnetLeft = magnet->timeLeft();
        }
        return game::GameData::IsLvlComplete;
    };
    ASSERT_TRUE(runUntil(world, watch, 240)) << "the run ended as '" << app::runState(world) << "'";
    ASSERT_EQ(world.sceneLoads(), loads);
    EXPECT_TRUE(dripped);
    EXPECT_TRUE(magnetOn) << "the bot watched the magnet's advert";
    EXPECT_GT(magnetLeft, 0);

    game::NextUnlock* unlock = gm->LevelCompleteScreen->getComponentInChildren<game::NextUnlock>();
    ASSERT_NE(unlock, nullptr) << "the unlock bar shows on the completion screen";
    ASSERT_TRUE(unlock->tempNext) << "the shipped table has a row for U1";
    EXPECT_FALSE(unlock->Logo->activeSelf());
    const eng::Vec2 row = unlock->tempNext->MinMax;
    EXPECT_LT(row.x, row.y);
    runUntil(world, [&] { return world.sceneLoads() != loads; }, 2.2);  // the 2 s filling
    ASSERT_EQ(world.sceneLoads(), loads);
    EXPECT_FLOAT_EQ(unlock->Main_Icon->fillAmount(), row.y) << "the bar advanced to its row's end";
    EXPECT_EQ(unlock->Percent->text, std::to_string(static_cast<int>(row.y * 100)) + "%");
    EXPECT_EQ(unlock->PopUp->activeSelf(), row.y == 1) << "a row that ends full pops its kind up";
}

// The shipped scene's flying key, cloned as a key on the track clones it: it
// flies over the run's screen into the first slot and lights it.
TEST(Unlock, TheShippedFlyingKeyLandsInTheKeyBarAndCounts) {
    TempData temp("unlock-key");
    resetProcessState();
    app::GameSession session(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    const int loads = world.sceneLoads();
    ASSERT_TRUE(runUntil(world, [&] { return gm->GamePlayScreen->activeInHierarchy(); }, 10)) << "the run starts";

    eng::Transform& screen = gm->GamePlayScreen->transform();
    eng::GameObject& key = world.instantiate(*gm->Key, screen.position(), eng::Quat{1, 0, 0, 0}, &screen);
    ASSERT_TRUE(key.activeInHierarchy());
    EXPECT_TRUE(gm->m_Keybar->gameObject().activeInHierarchy());
    const eng::Vec3 slot = gm->m_Keybar->keys[0]->transform().position();
    ASSERT_TRUE(runUntil(world, [&] { return !key.activeSelf() || world.sceneLoads() != loads; }, 3));
    ASSERT_EQ(world.sceneLoads(), loads);
    EXPECT_NEAR(key.transform().position().x, slot.x, 0.5f);
    EXPECT_NEAR(key.transform().position().y, slot.y, 0.5f);
    EXPECT_EQ(gm->Keys(), 1);
    EXPECT_TRUE(gm->m_Keybar->keys[0]->activeSelf());
    EXPECT_EQ(world.prefs().getInt("KeyVal", 0), 1);
}
