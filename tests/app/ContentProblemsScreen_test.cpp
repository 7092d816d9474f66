// The window's answer to content that cannot be played: a screen listing the
// problems, which the frame loop keeps showing (it stops the game for them
// everywhere else) until the window is closed.
#include <gtest/gtest.h>

#include "app/ContentProblemsScreen.h"
#include "app/FrontendRun.h"
#include "app/Options.h"
#include "engine/ui/Text.h"
#include "tests/app/AppScenario.h"

TEST(ContentProblemsScreen, ListsTheProblemsAndTheLoopKeepsItUp) {
    apptest::resetProcessState();
    eng::World world;
    game::ContentProblems::report("levels/L1.json:441:6: number overflow parsing '1e309'");
    app::Options o;
    app::FrontendRun run(world, o);
    EXPECT_EQ(run.stopReason(), "the game's content has problems") << "the game itself stops for them";

    app::showContentProblems(world, game::ContentProblems::all());
    EXPECT_EQ(world.sceneName(), app::kContentProblemsScene);
    std::vector<std::string> texts;
    for (eng::Text* t : world.findObjectsOfType<eng::Text>()) texts.push_back(t->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "levels/L1.json:441:6: number overflow parsing '1e309'"),
              texts.end())
        << ::testing::PrintToString(texts);
    EXPECT_EQ(run.stopReason(), "") << "the problems screen stays until the window is closed";
    game::ContentProblems::clear();
}
