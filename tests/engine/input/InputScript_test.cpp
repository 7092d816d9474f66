/*
 * Covers the text format for recorded input and the playback of such scripts through the input
 * system. The first tests write and parse scripts in memory, including the exact messages for
 * malformed text. The central test lets a random bot play in one world, saves the recording,
 * replays it in a second world and compares traces of what a component could read each frame. The
 * last two settle when timed and numbered steps arrive and whether live input counts during
 * playback.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/input/Input.h"

using eng::InputEvent;
using eng::InputScript;
using eng::Key;
using eng::MouseButton;

TEST(InputScript, TextRoundTripKeepsEveryValueExactly) {
    InputScript s;
    s.setMeta("seed", "7");
    s.setMeta("level", "Level 3 (LevelProperties)");
    s.setMeta("remote", R"(["LvlDif=0#9", "Note=a # b"])");  // a meta value runs to the end of its line
    s.atFrame(1, 1.0f / 60).events = {InputEvent::screen(1080, 1920), InputEvent::touchDown(0, {540.123f, 0.1f})};
    // Short decimals, tiny exponents and values just under a limit would change if too few digits
    // were written, and the comparison below is exact.
    s.atFrame(2, 0.0333333f).events = {InputEvent::touchMove(0, {-3.5e-7f, 1919.99f}),
                                       InputEvent::mouseDown(MouseButton::Right, {1, 2}),
                                       InputEvent::keyDown(Key::Escape), InputEvent::keyUp(Key::F12)};
    // No frame time is given here; it is optional and its absence has to survive the round trip as
    // well.
    s.atFrame(3).events = {InputEvent::touchCancel(4), InputEvent::mouseMove({7, 8}),
                           InputEvent::mouseUp(MouseButton::Middle, {9, 10}), InputEvent::touchUp(0, {1, 1})};
    s.atTime(2.5).events = {InputEvent::keyDown(Key::Space)};
    // Checks are kept in rising frame order, which the parser insists on: a second hash for the
    // same frame is refused.
    s.checks = {{2, 0.5, "00ff00ff00ff00ff"}, {3, 1, "0123456789abcdef"}};
    std::string error;
    auto back = InputScript::fromText(s.toText(), "mem", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, s);
    EXPECT_EQ(*back->findMeta("level"), "Level 3 (LevelProperties)");
    EXPECT_EQ(*back->findMeta("remote"), R"(["LvlDif=0#9", "Note=a # b"])");
}

TEST(InputScript, BadTextIsRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "f.txt:1: empty input script"},
        {"hello\n", "f.txt:1: expected the first line 'sugarline-input 1'"},
        {"sugarline-input 1\ntouch-down 0 1 1\n", "f.txt:2: event before the first 'frame' or 'time' line"},
        {"sugarline-input 1\nframe 0\n", "f.txt:2: 'frame' takes a frame number of 1 or more"},
        {"sugarline-input 1\nframe 1 -2\n", "f.txt:2: bad frame time '-2'"},
        {"sugarline-input 1\ntime soon\n", "f.txt:2: 'time' takes seconds"},
        {"sugarline-input 1\n# note\nframe 1\n\nkey-down Esc\n", "f.txt:5: unknown key 'Esc'"},
        {"sugarline-input 1\nframe 1\ntouch-down -1 0 0\n", "f.txt:3: bad finger id '-1'"},
        {"sugarline-input 1\nframe 1\ntouch-down 0 x 0\n", "f.txt:3: bad position 'x 0'"},
        {"sugarline-input 1\nframe 1\nmouse-down Thumb 0 0\n", "f.txt:3: unknown mouse button 'Thumb'"},
        {"sugarline-input 1\nframe 1\njump 3\n", "f.txt:3: unknown event 'jump'"},
        {"sugarline-input 1\nframe 1\nscreen 0 100\n", "f.txt:3: screen size must be at least 1x1"},
        {"sugarline-input 1\nframe 1\nscreen 1e30 100\n", "f.txt:3: screen size must be at least 1x1 and at most 65536x65536"},
        {"sugarline-input 1\nframe 1\ntouch-down 0 nan 300\n", "f.txt:3: bad position 'nan 300'"},
        {"sugarline-input 1\nframe 1\nmouse-move 10 -inf\n", "f.txt:3: bad position '10 -inf'"},
        {"sugarline-input 1\nframe 1\nkey-up\n", "f.txt:3: 'key-up' takes a key name"},
        {"sugarline-input 1\nmeta\n", "f.txt:2: 'meta' takes a key and a value"},
        {"sugarline-input 1\nhash 0 1 ab\n", "f.txt:2: 'hash' takes a frame number of 1 or more"},
        {"sugarline-input 1\nhash 60 soon ab\n", "f.txt:2: 'hash' takes the seconds"},
        {"sugarline-input 1\nhash 60 1\n", "f.txt:2: 'hash' takes a value after the seconds"},
        {"sugarline-input 1\nhash 60 1 ab\nhash 60 1 cd\n", "f.txt:3: 'hash' for frame 60 comes after one for frame 60"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::fromText(c.text, "f.txt", error)) << c.text;
        // Matches only at position 0, so a message may go on after the expected text but must
        // begin with it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

TEST(InputScript, MissingFileIsReportedByName) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/dir/run.txt", error));
    EXPECT_EQ(error, "cannot read input script '/nonexistent/dir/run.txt'");
}

namespace {

// Reads everything the game could read from the input each frame into a trace.
struct Reader : eng::ComponentOf<Reader> {
    // Must be set before the first world step, since update() uses it without a check.
    eng::Input* in = nullptr;
    std::string trace;
    void update() override {
        // The stream prints six significant digits, so traces are compared to that precision.
        std::ostringstream line;
        line << time().frameCount << " dt=" << time().unscaledDeltaTime << " screen=" << in->screenWidth() << "x"
              << in->screenHeight() << " mouse=" << in->mousePosition().x << "," << in->mousePosition().y
              << (in->mouseButton(MouseButton::Left) ? " L" : "") << (in->keyDown(Key::Escape) ? " esc" : "");
        for (auto& t : in->touches())
            line << " t" << t.fingerId << ":" << static_cast<int>(t.phase) << "@" << t.position.x << ","
                  << t.position.y;
        trace += line.str() + "\n";
    }
};

// A bot that queues seeded random input for the next frame.
struct Bot : eng::ComponentOf<Bot> {
    eng::Input* in = nullptr;
    // Remembers whether the finger is down, so that a move or release is only queued after a
    // press.
    bool down = false;
    void lateUpdate() override {
        // Draws from the world's own generator, so the seed decides the whole run.
        auto& rnd = world().random();
        const eng::Vec2 p{rnd.range(0.0f, 1080.0f), rnd.range(0.0f, 1920.0f)};
        const int roll = rnd.range(0, 10);
        // The same roll means different things by state: a 2 presses when the finger is up but
        // drags when it is down. Rolls 6 to 9 add a mouse or key event on top, so a 7 during a
        // drag queues both a move and a mouse press.
        if (!down && roll < 3) {
            in->queue(InputEvent::touchDown(0, p));
            down = true;
        } else if (down && roll < 2) {
            in->queue(InputEvent::touchUp(0, p));
            down = false;
        } else if (down) {
            in->queue(InputEvent::touchMove(0, p));
        }
        if (roll == 9) in->queue(InputEvent::keyDown(Key::Escape));
        if (roll == 8) in->queue(InputEvent::keyUp(Key::Escape));
        if (roll == 7) in->queue(InputEvent::mouseDown(MouseButton::Left, p));
        if (roll == 6) in->queue(InputEvent::mouseUp(MouseButton::Left, p));
    }
};

}  // namespace

TEST(InputScript, ARecordedRunReplaysExactlyFromTheSavedFile) {
    std::string recordedTrace;
    const std::string path = std::string(SUGARLINE_TEST_BIN_DIR) + "/input_script_roundtrip.txt";
    {
        // This world lives in its own block and is gone before the replay starts, so the replay
        // has only the saved file to go on.
        eng::World world(eng::WorldConfig{7, nullptr});
        auto& input = world.addSystem<eng::Input>();
        // The trace prints the screen size and the replay world sets none itself, so the final
        // comparison covers the size as well.
        input.setScreenSize(720, 1280);
        input.startRecording();
        auto& go = world.createObject("Rig");
        auto& reader = go.addComponent<Reader>();
        reader.in = &input;
        go.addComponent<Bot>().in = &input;
        // Uneven frame times, repeated over 240 frames, make the replay fail if it used a fixed
        // step instead of the recorded ones.
        const float frameTimes[] = {1.0f / 60, 1.0f / 30, 0.021f, 1.0f / 144};
        for (int i = 0; i < 240; ++i) world.step(frameTimes[i % 4]);
        // Copied out here because the reader goes away with its world at the end of the block.
        recordedTrace = reader.trace;
        EXPECT_NE(recordedTrace.find(" t0:1@"), std::string::npos);  // the bot did drag a finger
        std::string error;
        ASSERT_TRUE(input.recording().save(path, error)) << error;
        // One step is recorded per frame, including frames in which the bot queued nothing, since
        // their times are needed too.
        EXPECT_EQ(input.recording().steps.size(), 240u);
    }
    std::string error;
    auto script = InputScript::load(path, error);
    ASSERT_TRUE(script) << error;
    // The script is already in memory, so the file can go before playback.
    std::remove(path.c_str());

    eng::World world(eng::WorldConfig{99, nullptr});  // another seed: nothing may come from the bot
    auto& input = world.addSystem<eng::Input>();
    input.play(*script);
    auto& reader = world.createObject("Rig").addComponent<Reader>();
    reader.in = &input;
    int frames = 0;
    while (!input.playbackFinished()) {
        // The script dictates each step's length. The ASSERT ends the test if no time is offered,
        // where the line below would otherwise read an empty optional.
        auto dt = input.nextFrameTime();
        ASSERT_TRUE(dt);
        world.step(*dt);
        ++frames;
    }
    EXPECT_EQ(frames, 240);
    EXPECT_EQ(reader.trace, recordedTrace);
}

// Steps of 0.02 s put the frames at 0.02, 0.04 and 0.06 s. Enter is tied to frame 2 and so arrives
// in the second; Space waits for 0.05 s and arrives in the third, although it was added to the
// script first.
TEST(InputScript, TimedStepsArriveInTheFirstFrameThatReachesThem) {
    eng::World world;
    auto& input = world.addSystem<eng::Input>();
    InputScript s;
    s.atTime(0.05).events = {InputEvent::keyDown(Key::Space)};
    s.atFrame(2).events = {InputEvent::keyDown(Key::Enter)};
    input.play(s, /*replaceLive=*/false);
    input.queue(InputEvent::keyDown(Key::A));  // live input still counts beside a bot script
    world.step(0.02f);
    EXPECT_TRUE(input.keyDown(Key::A));
    EXPECT_FALSE(input.keyDown(Key::Space));
    world.step(0.02f);
    EXPECT_TRUE(input.keyDown(Key::Enter));
    EXPECT_FALSE(input.keyDown(Key::Space));
    world.step(0.02f);  // 0.06 s >= 0.05 s
    EXPECT_TRUE(input.keyDown(Key::Space));
    // Playback ends once both the timed and the numbered step have been delivered.
    EXPECT_TRUE(input.playbackFinished());
}

// Counterpart to the test above: without the extra argument, play() shuts out live input.
TEST(InputScript, AReplayIgnoresLiveInput) {
    eng::World world;
    auto& input = world.addSystem<eng::Input>();
    InputScript s;
    // A step without events still makes the script cover frame 1, so the queued key meets a
    // running playback.
    s.atFrame(1, 0.02f);
    input.play(s);
    input.queue(InputEvent::keyDown(Key::A));
    world.step(0.02f);
    EXPECT_FALSE(input.keyDown(Key::A));
}
