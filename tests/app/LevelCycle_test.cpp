// The level cycle end to end on the shipped game scene: a fresh data folder,
// the menu, the first touch, a completion, the reload into the next level, and
// a second run that continues from the saved state.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/input/Input.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/runner/FixedTouchField.h"

namespace {

namespace fs = std::filesystem;

struct TempData {
    fs::path dir = fs::temp_directory_path() / ("sugarline-cycle-" + std::to_string(::getpid()));
    TempData() { fs::remove_all(dir); }
    ~TempData() { fs::remove_all(dir); }
};

app::Options headlessOptions(const fs::path& dataDir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.contentDir = SUGARLINE_CONTENT_DIR;
    return o;
}

std::vector<std::string> eventNames(app::GameSession& s) {
    std::vector<std::string> names;
    for (const auto& e : s.platform().analytics().events())
        names.push_back(e.name == "progression" ? "progression:" + e.params["status"].get<std::string>() : e.name);
    return names;
}

void resetProcessState() {
    game::GameData::ResetRunState();
    game::GameManager::ResetStatics();
    game::FixedTouchField::ResetStatics();
}

}  // namespace

TEST(LevelCycle, FreshStartCompletesALevelAndTheNextRunContinues) {
    TempData temp;
    resetProcessState();
    {
        app::GameSession session(headlessOptions(temp.dir), SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        world.runFrames(10);
        EXPECT_EQ(app::runState(world), "menu");
        ASSERT_NE(game::GameManager::Instance(), nullptr);
        ASSERT_FALSE(game::GameManager::Instance()->Levels.empty()) << "the shipped level list did not load";

        auto* input = world.system<eng::Input>();
        input->queue(eng::InputEvent::touchDown(0, {360, 400}));
        world.runFrames(30);
        EXPECT_EQ(app::runState(world), "running");

        game::GameManager::Instance()->LvlComplete();
        world.step(1.0f / 60);
        EXPECT_EQ(app::runState(world), "complete");
        EXPECT_EQ(game::GameData::LevelNo(), 1);
        EXPECT_EQ(game::GameData::VisibleLevelId(), 1);

        input->queue(eng::InputEvent::touchUp(0, {360, 400}));
        world.reloadScene();  // what the completion screen's Next does
        world.runFrames(5);
        EXPECT_EQ(app::runState(world), "menu");
        game::GameManager* gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->CurrentLevel(), gm->Levels[1].get());
        EXPECT_EQ(eventNames(session),
                  (std::vector<std::string>{"ABTest:LocalDefault", "LVL_1:Start", "progression:start",
                                            "LVL_1:Complete", "progression:complete", "ABTest:LocalDefault"}));
    }
    resetProcessState();
    app::GameSession again(headlessOptions(temp.dir), SUGARLINE_CONTENT_DIR);
    again.world().runFrames(3);
    EXPECT_EQ(game::GameData::LevelNo(), 1);
    EXPECT_EQ(game::GameData::VisibleLevelId(), 1);
    EXPECT_TRUE(fs::exists(temp.dir / "analytics.jsonl"));
}
