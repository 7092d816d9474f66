// --record then --replay on the shipped game scene: the bot plays a while with
// its input recorded; a fresh game without the bot, fed only the recording,
// must end in the same report and the same world, object for object.
#include "app/InputRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Frontend.h"
#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "game/ending/CashAnim.h"
#include "game/ending/UIUpdate.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"
#include "game/runner/FixedTouchField.h"
#include "game/presentation/AdLoadingPanel.h"

namespace {

namespace fs = std::filesystem;

// The name holds nothing but the process id, so both tests use the same path; each removes its
// file before the next one starts.
struct ScratchFile {
    fs::path path = fs::temp_directory_path() / ("sugarline-replay-" + std::to_string(::getpid()) + ".txt");
    ~ScratchFile() { fs::remove(path); }
};

// A fresh process as far as the game's statics go.
void resetProcessState() {
    // These statics live as long as the process, not the session. Left alone, they would carry the
    // recorded run's state into the replay, and the comparison would no longer be between two
    // equal starts. A new static that affects play belongs in this list too.
    game::GameData::ResetRunState();
    game::GameManager::ResetStatics();
    game::FixedTouchField::ResetStatics();
    game::UIUpdate::ResetStatics();
    game::CashAnim::ResetStatics();
    game::SoundManager::ResetInstance();
    game::ParticleManager::ResetInstance();
    game::AdLoadingPanel::Instance = nullptr;
}

app::Options headless() {
    app::Options o;
    o.headless = o.headlessForced = true;
    o.quiet = true;
    o.seed = 7;
    o.contentDir = SUGARLINE_CONTENT_DIR;
    return o;
}

// Writes one line per object, parent before children, indented by one space per level, so an
// object that has moved, been switched off or changed parent alters the text.
void describe(const eng::Transform& t, int depth, std::ostringstream& out) {
    const eng::GameObject& go = t.gameObject();
    const eng::Vec3 p = t.position();
    const eng::Quat q = t.rotation();
    const eng::Vec3 s = t.localScale();
    out << std::string(static_cast<std::size_t>(depth), ' ') << go.name << (go.activeSelf() ? "" : " (off)") << " p("
        << p.x << ' ' << p.y << ' ' << p.z << ") q(" << q.x << ' ' << q.y << ' ' << q.z << ' ' << q.w << ") s(" << s.x
        << ' ' << s.y << ' ' << s.z << ") " << go.components().size() << " components\n";
    for (const eng::Transform* child : t.children()) describe(*child, depth + 1, out);
}

// Every object of the world with its place, in scene order.
std::string describeWorld(eng::World& world) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart; the default six would hide a
    // small drift between the runs.
    out.precision(9);
    for (const eng::GameObject* root : world.roots()) describe(root->transform(), 0, out);
    return out.str();
}

struct RunResult {
    int status = -1;
    nlohmann::json report;
    std::string world;
};

// The statics are reset before the session is built, and the new in-memory prefs keep saved values
// from passing from one run to the next. The report and the world text are taken while the session
// still lives, since both read its world.
RunResult play(const app::Options& o) {
    resetProcessState();
    app::GameSession session(o, SUGARLINE_CONTENT_DIR, std::make_unique<eng::MemoryPrefs>());
    RunResult r;
    r.status = app::runFrontend(session.world(), o);
    r.report = app::buildReport(session.world(), session.platform().analytics());
    r.world = describeWorld(session.world());
    return r;
}

}  // namespace

TEST(InputRecorder, AReplayOfARecordedRunEndsInTheSameReportAndWorld) {
    ScratchFile file;
    app::Options record = headless();
    record.autoplay = true;
    record.frames = 900;
    record.recordFile = file.path.string();
    const RunResult recorded = play(record);
    ASSERT_EQ(recorded.status, 0);
    ASSERT_TRUE(fs::exists(file.path));
    // The bot's run went somewhere, so matching it means something.
    EXPECT_EQ(recorded.report.at("state").get<std::string>(), "running") << recorded.report.dump(2);
    EXPECT_GT(recorded.report.at("distance").get<double>(), 20.0);

    app::Options replay = headless();
    // Neither autoplay nor a frame bound is set for this run, so the player's input and the stop
    // after 900 frames have to come from the file.
    replay.replayFile = file.path.string();
    const RunResult replayed = play(replay);
    ASSERT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.report.at("frames").get<int>(), 900);
    EXPECT_EQ(replayed.report.dump(2), recorded.report.dump(2));
    EXPECT_EQ(replayed.world, recorded.world);
}

TEST(InputRecorder, TheRecordingNotesWhatAReplayNeedsAndTheAppAppliesItUnlessOverridden) {
    ScratchFile file;
    app::Options record = headless();
    // Differs from the 7 that headless() sets, so finding 42 later proves the value went through
    // the file.
    record.seed = 42;
    record.level = 2;
    record.device = "low";
    record.ads = "flaky";
    record.remote = {"speed=2 fast", "mode=b#2"};  // a value may hold the comment sign
    record.frames = 5;
    record.recordFile = file.path.string();
    ASSERT_EQ(play(record).status, 0);

    std::string error;
    auto loaded = app::InputReplay::load(file.path.string(), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->seed(), 42u);
    EXPECT_EQ(loaded->level(), 2);
    EXPECT_EQ(loaded->recordedFrames(), 5u);
    EXPECT_EQ(loaded->screen(), (std::pair{720, 1280}));

    app::Options fresh;
    // The empty overrides mark nothing as given on the command line, so every recorded value
    // checked below replaces the default in the options.
    ASSERT_TRUE(app::applyReplayMeta(file.path.string(), fresh, {}, error)) << error;
    EXPECT_EQ(fresh.seed, 42u);
    EXPECT_EQ(fresh.level, 2);
    EXPECT_EQ(fresh.device, "low");
    EXPECT_EQ(fresh.ads, "flaky");
    EXPECT_EQ(fresh.remote, record.remote);

    app::Options chosen;
    chosen.seed = 3;
    chosen.level = 0;
    app::ReplayOverrides given;
    // The flags decide, not the values: seed 3 and level 0 stay although the recording says 42 and
    // 2, while the device isn't flagged and so becomes "low".
    given.seed = given.level = true;
    app::applyReplayMeta(*loaded, chosen, given);
    EXPECT_EQ(chosen.seed, 3u);
    EXPECT_EQ(chosen.level, 0);
    EXPECT_EQ(chosen.device, "low");
}
