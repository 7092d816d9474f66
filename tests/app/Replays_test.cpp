// The recorded runs of tests/replays (made by scripts/record_replays.sh) replayed
// through the real game, comparing the state hash at every recorded second; and
// the state hash itself: the same state gives the same value, a change to a cake
// or the coins gives another, and a recording with a wrong hash names the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppScenario.h"
#include "app/Frontend.h"
#include "app/FrontendRun.h"
#include "app/GameSession.h"
#include "app/InputRecorder.h"
#include "app/StateCheckpoints.h"
#include "app/StateHash.h"
#include "engine/core/PrefsStore.h"
#include "game/cakes/CupReference.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/PlayerMovement.h"

namespace {

namespace fs = std::filesystem;

// Replays each stored input recording through a headless game and requires every recorded state
// hash to come out again. The test bodies share one path: options are read from the recording, the
// process-wide state is reset, a session is built on an in-memory store, and the result is handed
// back as a plain struct for checking. The remaining tests examine the hash on its own, then
// tamper with a fresh recording to show that a difference is caught at the right second. The reset
// has to come before each session, because static game state outlives a session within one
// process.
const fs::path kReplays = fs::path(SUGARLINE_TEST_FIXTURES).parent_path() / "replays";

// Called during static initialisation by the suite instantiation below, so kReplays must stay
// defined above that point in this file. The error_code overload turns a folder that cannot be
// opened into an empty list instead of an exception before main. Sorting is needed because
// directory order is unspecified.
std::vector<std::string> recordedRuns() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kReplays, ec))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

app::Options headless() {
    app::Options o;
    o.headless = o.headlessForced = true;
    o.quiet = true;
    o.contentDir = SUGARLINE_CONTENT_DIR;
    return o;
}

// The defaults describe a run that never reported: status -1 is neither success nor a mismatch
// code, and an empty mismatch means no difference was noted.
struct Replayed {
    int status = -1;
    std::string stderrText;
    std::size_t matched = 0;
    std::optional<app::StateCheckpoints::Mismatch> mismatch;
};

// The game as `sugarline --headless --replay FILE` runs it, on a fresh store.
Replayed replay(const std::string& file) {
    app::Options o = headless();
    o.replayFile = file;
    std::string error;
    // The recording's own settings must be in the options before the session is built from them. A
    // non-fatal check is used because ASSERT macros cannot return from a function with a result.
    EXPECT_TRUE(app::applyReplayMeta(file, o, {}, error)) << error;
    apptest::resetProcessState();
    app::GameSession session(o, SUGARLINE_CONTENT_DIR, std::make_unique<eng::MemoryPrefs>());
    Replayed r;
    testing::internal::CaptureStderr();
    r.status = app::runFrontend(session.world(), o);
    r.stderrText = testing::internal::GetCapturedStderr();
    // Without the checkpoint system matched stays 0, so a replay that compared nothing fails the
    // count check in its caller.
    if (const auto* checks = session.world().system<app::StateCheckpoints>()) {
        r.matched = checks->matched();
        r.mismatch = checks->mismatch();
    }
    return r;
}

class RecordedRun : public testing::TestWithParam<std::string> {};

}  // namespace

TEST(Replays, TheFolderHoldsTheRecordedRunsWithTheirHashes) {
    const auto names = recordedRuns();
    EXPECT_GE(names.size(), 20u) << "re-record with scripts/record_replays.sh";
    for (const std::string& name : names) {
        std::string error;
        auto run = app::InputReplay::load((kReplays / (name + ".txt")).string(), error);
        ASSERT_TRUE(run) << error;
        EXPECT_GE(run->script().checks.size(), 5u) << name;
    }
}

TEST_P(RecordedRun, ReplaysWithEveryStateHashAsRecorded) {
    const std::string file = (kReplays / (GetParam() + ".txt")).string();
    std::string error;
    auto recorded = app::InputReplay::load(file, error);
    ASSERT_TRUE(recorded) << error;
    const Replayed r = replay(file);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_FALSE(r.mismatch) << r.stderrText;
    EXPECT_EQ(r.matched, recorded->script().checks.size()) << "every recorded second is compared";
}

// The file stem becomes the test's name, so recordings may use only letters, digits and
// underscores in their names.
INSTANTIATE_TEST_SUITE_P(Recorded, RecordedRun, testing::ValuesIn(recordedRuns()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
// With no recordings GoogleTest would add a failure of its own for the empty suite; the folder
// test's minimum of 20 reports that case instead.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RecordedRun);

TEST(StateHash, IsTheSameForTheSameStateAndChangesWithACakeOrTheCoins) {
    apptest::resetProcessState();
    app::GameSession session(headless(), SUGARLINE_CONTENT_DIR, std::make_unique<eng::MemoryPrefs>());
    eng::World& world = session.world();
    world.runFrames(30);
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->Player && gm->Player->CakeRef && gm->Player->CakeRef->mainCakeProperty);
    game::CupProperties& cake = *gm->Player->CakeRef->mainCakeProperty;
    ASSERT_TRUE(cake.current());
    ASSERT_GE(cake.AllObjs.size(), 2u);

    const std::uint64_t before = app::gameStateHash(world);
    EXPECT_EQ(app::gameStateHash(world), before);

    // Each change is undone by putting the saved state back.
    const game::CakeState savedCake = cake;
    const eng::Vec3 savedPlace = gm->Player->transform().position();
    const int coins = game::GameData::Coins();
    auto restore = [&] {
        // The cast assigns only the CakeState part, leaving whatever else CupProperties holds
        // untouched.
        static_cast<game::CakeState&>(cake) = savedCake;
        gm->Player->transform().setPosition(savedPlace);
        game::GameData::SetCoins(coins);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Every entry must really alter the state, so flags are inverted rather than set. The mould
    // index wraps: with two moulds, index 1 becomes (1 + 1) % 2 = 0. With a single mould it would
    // stay put, hence the earlier demand for at least two.
    const Change changes[] = {
        {"coins", [] { game::GameData::AddCoins(1); }},
        {"baked", [&] { cake.IsBaked = !cake.IsBaked; }},
        {"filled", [&] { cake.isFilled = !cake.isFilled; }},
        {"a part switched", [&] { cake.current()->on.flip(3); }},
        {"a part painted", [&] { cake.current()->paint(3, eng::Color(0.25f, 0.5f, 0.75f), true); }},
        {"the mould", [&] { cake.Index = (cake.Index + 1) % static_cast<int>(cake.AllObjs.size()); }},
        {"the runner 2/1000 aside", [&] { gm->Player->transform().setPosition(savedPlace + eng::Vec3(0.002f, 0, 0)); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_NE(app::gameStateHash(world), before) << c.what;
        restore();
        // Getting the first hash back proves the undo was complete, so the next change is judged
        // alone.
        EXPECT_EQ(app::gameStateHash(world), before) << c.what;
    }
}

TEST(StateHash, ARecordingWithAWrongHashFailsItsReplayAtThatSecond) {
    apptest::TempData temp("replay-tamper");
    fs::create_directories(temp.dir);
    const fs::path file = temp.dir / "run.txt";
    {
        app::Options o = headless();
        o.autoplay = true;
        o.seed = 5;
        o.seconds = 4;
        o.recordFile = file.string();
        apptest::resetProcessState();
        app::GameSession session(o, SUGARLINE_CONTENT_DIR, std::make_unique<eng::MemoryPrefs>());
        ASSERT_EQ(app::runFrontend(session.world(), o), 0);
    }
    std::string error;
    auto script = eng::InputScript::load(file.string(), error);
    ASSERT_TRUE(script) << error;
    // Four seconds of play give four checks, one per second, so index 1 is the check at 2 s.
    ASSERT_EQ(script->checks.size(), 4u);
    EXPECT_EQ(script->checks[1].seconds, 2.0);
    script->checks[1].value = "0000000000000000";
    ASSERT_TRUE(script->save(file.string(), error)) << error;

    const Replayed r = replay(file.string());
    EXPECT_EQ(r.status, app::FrontendRun::kStateMismatch);
    // Only the check at 1 s counts. The values for 3 s and 4 s were left as recorded, yet they add
    // nothing after the mismatch.
    EXPECT_EQ(r.matched, 1u);
    ASSERT_TRUE(r.mismatch);
    EXPECT_EQ(r.mismatch->frame, script->checks[1].frame);
    EXPECT_NE(r.stderrText.find("the game state at 2 s (frame " + std::to_string(script->checks[1].frame) +
                                ") differs from the recording: expected 0000000000000000, got "),
              std::string::npos)
        << r.stderrText;
}
