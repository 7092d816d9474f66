// When the frame loop stops, and the frame times it steps by during a replay.
#include "app/FrontendRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/Input.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes that run at once apart. Deleting a file that was
// never written is no error.
struct ScratchFile {
    fs::path path;
    explicit ScratchFile(const std::string& name)
        : path(fs::temp_directory_path() / ("sugarline-run-" + std::to_string(::getpid()) + "-" + name)) {}
    ~ScratchFile() { fs::remove(path); }
    void write(const std::string& text) const { std::ofstream(path) << text; }
};

// Steps like a frontend until the run says it is over; returns the frames run.
std::uint64_t runToEnd(eng::World& world, app::FrontendRun& run, float live = 0.01f, int cap = 10000) {
    // The cap keeps a run that never ends from hanging the test: the loop gives up and the
    // caller's comparison of the count fails. It must not be below an expected count,
    // kDefaultHeadlessFrames included.
    int n = 0;
    while (!run.over() && n++ < cap) world.step(run.frameTime(live));
    return run.framesRun();
}

struct BoundCase {
    const char* name;
    std::optional<int> frames;
    std::optional<double> seconds;
    bool boundByDefault;
    float timeScale;
    std::uint64_t expectedFrames;
};

}  // namespace

TEST(FrontendRun, StopsAtTheFirstBoundReached) {
    // runToEnd steps by 0.01 s, so 0.5 s is 50 frames, and 0.2 s gives 20, ahead of the limit of
    // 30. With time scale 0 the count is still 50, so the bound can't be measured in scaled game
    // time.
    const BoundCase cases[] = {
        {"frames", 25, std::nullopt, false, 1, 25},
        {"seconds at 0.01 s a frame", std::nullopt, 0.5, false, 1, 50},
        {"seconds count while the game is paused", std::nullopt, 0.5, false, 0, 50},
        {"the smaller of both", 30, 0.2, false, 1, 20},
        {"the default bound when nothing else bounds", std::nullopt, std::nullopt, true, 1,
         app::FrontendRun::kDefaultHeadlessFrames},
        {"--frames beats the default bound", 7, std::nullopt, true, 1, 7},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World world;
        world.addSystem<eng::Input>();
        world.setTimeScale(c.timeScale);
        world.runFrames(3);  // bounds count from the start of the loop, not of the world
        app::Options o;
        o.frames = c.frames;
        o.seconds = c.seconds;
        app::FrontendRun run(world, o);
        run.setDefaultBound(c.boundByDefault);
        ASSERT_EQ(run.begin(), 0);
        EXPECT_EQ(runToEnd(world, run), c.expectedFrames);
        EXPECT_EQ(run.end(), 0);
    }
}

TEST(FrontendRun, StopsWhenTheGameQuits) {
    eng::World world;
    world.addSystem<eng::Input>();
    app::Options o;
    app::FrontendRun run(world, o);
    ASSERT_EQ(run.begin(), 0);
    // No bound is set here, so over() stays false until the quit request, and then turns true
    // without another step.
    world.runFrames(4);
    EXPECT_FALSE(run.over());
    world.requestQuit();
    EXPECT_TRUE(run.over());
    EXPECT_EQ(run.stopReason(), "the game quit");
}

TEST(FrontendRun, AReplayStepsByTheRecordedTimesAndEndsOnItsLastFrame) {
    ScratchFile file("times.txt");
    file.write("sugarline-input 1\nmeta frames 3\nframe 1 0.25\nkey-down Space\nframe 2 0.125\nframe 3 0.5\n");
    eng::World world;
    auto& input = world.addSystem<eng::Input>();
    app::Options o;
    o.replayFile = file.path.string();
    // Far more than the three recorded frames, so the end has to come from the replay; it also
    // bounds the loop below should the replay not stop it.
    o.frames = 100;
    app::FrontendRun run(world, o);
    ASSERT_EQ(run.begin(), 0);
    std::vector<float> steps;
    while (!run.over()) {
        // The live 0.01 must be ignored. The recorded times are powers of two, exact as floats,
        // which is why the vectors can be compared for equality.
        steps.push_back(run.frameTime(0.01f));
        world.step(steps.back());
        if (world.time().frameCount == 1) {
            EXPECT_TRUE(input.keyDown(eng::Key::Space));
        }
    }
    EXPECT_EQ(steps, (std::vector<float>{0.25f, 0.125f, 0.5f}));
    EXPECT_EQ(run.stopReason(), "the replay ended");
}

TEST(FrontendRun, AHandWrittenScriptEndsAFewFramesAfterItsLastStep) {
    ScratchFile file("script.txt");
    file.write("sugarline-input 1\nmeta frame-time 0.02\nframe 5\nkey-down Escape\n");
    eng::World world;
    world.addSystem<eng::Input>();
    app::Options o;
    o.replayFile = file.path.string();
    app::FrontendRun run(world, o);
    ASSERT_EQ(run.begin(), 0);
    // Asking for a frame time doesn't advance the run: the count below is still 5 plus the
    // trailing frames.
    EXPECT_FLOAT_EQ(run.frameTime(0.01f), 0.02f);  // no recorded time: the script's frame time
    EXPECT_EQ(runToEnd(world, run), 5u + app::InputReplay::kTrailingFrames);
}

TEST(FrontendRun, ABadReplayFileIsExitCodeTwoAndAnUnwritableRecordingOne) {
    ScratchFile bad("bad.txt");
    // The first two lines are well formed and the third has a word among its numbers, hence the
    // ":3:" looked for in the message.
    bad.write("sugarline-input 1\nframe 1\ntouch-down zero 1 2\n");
    eng::World world;
    world.addSystem<eng::Input>();
    app::Options replay;
    replay.replayFile = bad.path.string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::FrontendRun(world, replay).begin(), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(bad.path.string() + ":3:"), std::string::npos) << said;

    app::Options record;
    record.recordFile = (fs::temp_directory_path() / "no-such-folder-here" / "rec.txt").string();
    // GoogleTest allows one stderr capture at a time, so the first has to be collected before this
    // one starts.
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::FrontendRun(world, record).begin(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("rec.txt"), std::string::npos);
}
