// Hot reload in the window's game: a designer edits a level file while the game
// runs; a good edit shows up at the next restart (the in-run restart button), a
// broken one is named on screen and the level keeps what it had.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ContentWatcher.h"
#include "app/GameSession.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/FinishLine.h"
#include "game/flow/LevelProperties.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::trunc) << text;
    // A new time stamp even within the file system's time resolution.
    fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(2));
}

float finishZ(eng::World& world) {
    auto* line = world.findObjectOfType<game::FinishLine>();
    return line ? line->transform().position().z : -1;
}

// Starts the run, then presses the in-run restart button, as a player would.
void restartThroughTheButton(eng::World& world) {
    auto* input = world.system<eng::Input>();
    game::GameManager* gm = game::GameManager::Instance();
    input->queue(eng::InputEvent::touchDown(0, {360, 400}));
    world.runFrames(5);
    input->queue(eng::InputEvent::touchUp(0, {360, 400}));
    world.runFrames(2);
    const eng::Vec2 at = gm->RestartButton->getComponent<eng::RectTransform>()->screenRect().center();
    const int loads = world.sceneLoads();
    input->queue(eng::InputEvent::touchDown(1, at));
    input->queue(eng::InputEvent::touchUp(1, at));
    ASSERT_TRUE(runUntil(world, [&] { return world.sceneLoads() > loads; }, 5));
    world.runFrames(5);  // the layout lands a frame or two later
}

}  // namespace

TEST(ContentWatcher, AGoodEditReachesTheNextRestartAndABrokenOneIsNamedAndKeepsTheLevel) {
    TempData temp("watch");
    resetProcessState();
    const fs::path content = copyOfShippedContent(temp);
    app::Options o = botOptions(temp.dir / "data");
    o.autoplay = false;
    o.headless = false;  // the window's game; nothing here opens a window
    o.ads = "never";     // the restart reloads at once
    o.contentDir = content.string();
    app::GameSession session(o, content);
    eng::World& world = session.world();
    auto* watcher = world.system<app::ContentWatcher>();
    ASSERT_NE(watcher, nullptr);
    world.runFrames(5);
    ASSERT_FLOAT_EQ(finishZ(world), 150);

    // The finish line moved forward: the level shows it after the restart.
    const fs::path level = content / "levels" / "L1.level";
    std::string text = readAll(level);
    const std::string at150 = " 0 0 150\n\n[Scenery]";  // the FinishLine line, before the scenery
    ASSERT_NE(text.find(at150), std::string::npos);
    text.replace(text.find(at150), at150.size(), " 0 0 120\n\n[Scenery]");
    writeAll(level, text);
    world.runFor(1.5);
    EXPECT_TRUE(watcher->reloadPending());
    EXPECT_NE(watcher->notice().find("levels/L1.level changed"), std::string::npos) << watcher->notice();
    EXPECT_FLOAT_EQ(finishZ(world), 150) << "nothing changes before the restart";
    restartThroughTheButton(world);
    EXPECT_FLOAT_EQ(finishZ(world), 120);

    // A broken edit: named on screen, and the level plays on as it was.
    writeAll(level, text.substr(0, text.size() / 2));
    world.runFor(1.5);
    EXPECT_FALSE(watcher->reloadPending());
    EXPECT_NE(watcher->notice().find("not reloaded"), std::string::npos) << watcher->notice();
    EXPECT_NE(watcher->notice().find("L1.level"), std::string::npos) << watcher->notice();
    eng::GameObject* shown = world.find("ContentNotice/Plate");
    ASSERT_NE(shown, nullptr) << "the notice is on screen";
    restartThroughTheButton(world);
    EXPECT_FLOAT_EQ(finishZ(world), 120);
    EXPECT_TRUE(game::ContentProblems::all().empty());
}
