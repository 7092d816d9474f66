// The progress line of a run without a display, and its summary.
#include "app/TerminalProgress.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/GameSession.h"
#include "engine/input/Input.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"

namespace {

// Checks the text a headless run writes for its progress, from pure formatting up to facts read
// out of the real game. The formatting test feeds hand-made facts and state changes; the two
// output tests drive the progress object into a temporary file and compare every byte, control
// sequences included; the last one steps the shipped first level and reads its facts before and
// after a touch. The file is read back only once the progress object is gone, so anything it
// writes until then is included.
std::string contents(std::FILE* f) {
    // The same stream was just written to, and C requires a flush or a reposition before reading
    // from it.
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) s.append(buf, n);
    return s;
}

}  // namespace

TEST(TerminalProgress, FormatsTheLineAndTheSummary) {
    struct Row {
        app::ProgressFacts facts;
        const char* line;
    };
    // Distance is rounded up, so 41.2 shows as 42 m, while exactly 0 reads as being at the finish
    // and an empty distance as not in sight. Seconds keep one decimal: 12.54 becomes 12.5.
    const Row rows[] = {
        {{3, 41.2f, 5, 120, "running", 12.54}, "level 3 | finish in 42 m | cakes 5 | coins 120 | running | 12.5 s"},
        {{1, std::nullopt, 0, 0, "menu", 0}, "level 1 | finish not in sight | cakes 0 | coins 0 | menu | 0.0 s"},
        {{2, 0.0f, 1, 7, "finished", 30}, "level 2 | at the finish | cakes 1 | coins 7 | finished | 30.0 s"},
    };
    for (const Row& r : rows) EXPECT_EQ(app::formatProgress(r.facts), r.line);

    app::ProgressTally tally;
    // The repeated "complete" checks that a state is counted on entry, not for each observation:
    // the pair adds one completion, and the single "failed" adds one failure.
    const char* states[] = {"menu", "running", "complete", "complete", "menu", "running", "failed", "menu"};
    std::string previous = "menu";
    for (const char* s : states) {
        tally.observe(previous, s);
        previous = s;
    }
    EXPECT_EQ(tally.completed, 1);
    EXPECT_EQ(tally.failed, 1);
    EXPECT_EQ(app::formatSummary({4, 10.0f, 3, 240, "menu", 61}, tally),
              "run over: level 4 reached, 1 level completed, 1 failed, cakes 3, coins 240, 61.0 s");
}

TEST(TerminalProgress, LogLinesClearTheLineFirstAndTheSummaryReplacesIt) {
    std::vector<std::string> logged;
    // This sink captures a local vector by reference, so the earlier one must be put back before
    // the test ends.
    eng::log::Sink before = eng::log::setSink([&](eng::log::Level, std::string_view l) { logged.emplace_back(l); });
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        eng::World world;
        app::TerminalProgress progress(out, true);
        progress.update(world);
        eng::log::warning("a cake fell off");
        progress.finish(world);
    }
    eng::log::setSink(std::move(before));
    const std::string line = "level 1 | finish not in sight | cakes 0 | coins 0 | menu | 0.0 s";
    const std::string summary = "run over: level 1 reached, 0 levels completed, 0 failed, cakes 0, coins 0, 0.0 s\n";
    // In order: the line is drawn, erased for the warning, drawn again, and erased for the
    // summary. ESC[K clears from the cursor to the end of the row, so a shorter line leaves no
    // remains.
    EXPECT_EQ(contents(out), "\r" + line + "\x1b[K" + "\r\x1b[K" + "\r" + line + "\x1b[K" + "\r\x1b[K" + summary);
    EXPECT_EQ(logged, std::vector<std::string>{"a cake fell off"});
    std::fclose(out);
}

TEST(TerminalProgress, NotLiveItPrintsOnlyTheSummary) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        eng::World world;
        app::TerminalProgress progress(out, false);
        for (int i = 0; i < 3; ++i) progress.update(world);
        progress.finish(world);
    }
    EXPECT_EQ(contents(out), "run over: level 1 reached, 0 levels completed, 0 failed, cakes 0, coins 0, 0.0 s\n");
    std::fclose(out);
}

TEST(TerminalProgress, ReadsTheShippedLevelAsTheRunnerClosesOnTheFinish) {
    game::GameData::ResetRunState();
    game::GameManager::ResetStatics();
    game::FixedTouchField::ResetStatics();
    app::Options o;
    o.headless = true;
    o.contentDir = SUGARLINE_CONTENT_DIR;
    app::GameSession session(o, SUGARLINE_CONTENT_DIR, std::make_unique<eng::MemoryPrefs>());
    eng::World& world = session.world();
    world.runFrames(10);
    const app::ProgressFacts menu = app::readProgress(world);
    EXPECT_EQ(menu.state, "menu");
    EXPECT_EQ(menu.level, 1);
    EXPECT_EQ(menu.cakes, 1);  // the cake in the hands
    ASSERT_TRUE(menu.distanceToFinish) << "no FinishLine in the first level's layout";

    world.system<eng::Input>()->queue(eng::InputEvent::touchDown(0, {360, 400}));
    world.runFrames(120);
    const app::ProgressFacts running = app::readProgress(world);
    EXPECT_EQ(running.state, "running");
    ASSERT_TRUE(running.distanceToFinish);
    // The finger is never lifted during the 120 frames, and the margin of 5 rules out a mere
    // jitter in the distance.
    EXPECT_LT(*running.distanceToFinish, *menu.distanceToFinish - 5);
}
