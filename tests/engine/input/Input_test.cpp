/*
 * Feeds events into the input system and reads back the state that one frame of the world exposes.
 * Events go into a queue and take effect when the next step begins, so the tests queue first, call
 * frame(), and only then look at keys, touches, mouse or screen size. Held state carries over from
 * frame to frame, while edges such as keyDown last for one frame, so the order of the steps within
 * a test matters.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using eng::InputEvent;
using eng::Key;
using eng::MouseButton;
using eng::TouchPhase;

namespace {

struct InputFixture : ::testing::Test {
    eng::World world;
    // The world owns the system and this is only a reference to it. It must stay declared after
    // world, because members are initialised in declaration order and the initialiser calls into
    // world.
    eng::Input& input = world.addSystem<eng::Input>();
    void frame() { world.step(1.0f / 60); }
};

}  // namespace

// The frame table of Input.h, row by row.
TEST_F(InputFixture, KeysFollowTheFrameTable) {
    struct Row {
        std::vector<InputEvent> queued;
        bool down, held, up;
    };
    // The rows share one input system, so each starts from the state the row before left behind;
    // reordering them changes the expected values. In the sixth row press and release arrive
    // together: both edges read true, yet the key is not held at the end.
    const Row rows[] = {
        {{InputEvent::keyDown(Key::Escape)}, true, true, false},
        {{}, false, true, false},
        {{InputEvent::keyDown(Key::Escape)}, false, true, false},  // repeat while held
        {{InputEvent::keyUp(Key::Escape)}, false, false, true},
        {{}, false, false, false},
        {{InputEvent::keyDown(Key::Escape), InputEvent::keyUp(Key::Escape)}, true, false, true},
        {{}, false, false, false},
    };
    int i = 0;
    for (const Row& r : rows) {
        for (auto& e : r.queued) input.queue(e);
        frame();
        EXPECT_EQ(input.keyDown(Key::Escape), r.down) << "row " << i;
        EXPECT_EQ(input.key(Key::Escape), r.held) << "row " << i;
        EXPECT_EQ(input.keyUp(Key::Escape), r.up) << "row " << i;
        ++i;
    }
    EXPECT_FALSE(input.key(Key::Space));
}

TEST_F(InputFixture, EventsQueuedDuringAFrameWaitForTheNextAndStayAllFrame) {
    struct Probe : eng::ComponentOf<Probe> {
        eng::Input* in = nullptr;
        std::vector<std::string> seen;
        void update() override { seen.push_back(std::string("u") + (in->keyDown(Key::Space) ? "1" : "0")); }
        void lateUpdate() override {
            seen.push_back(std::string("l") + (in->keyDown(Key::Space) ? "1" : "0"));
            // Queued in lateUpdate of the first frame, after that frame's events were applied. The
            // press therefore shows in both update and lateUpdate of the second frame (u1, l1) and
            // is gone in the third.
            if (time().frameCount == 1) in->queue(InputEvent::keyDown(Key::Space));
        }
    };
    auto& probe = world.createObject("P").addComponent<Probe>();
    probe.in = &input;
    frame();
    frame();
    frame();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"u0", "l0", "u1", "l1", "u0", "l0"}));
}

TEST_F(InputFixture, TouchesGoThroughTheirPhasesAndStaySortedByFinger) {
    // Finger 1 goes down first, so finding finger 0 at index 0 shows that the list is ordered by
    // finger id and not by arrival.
    input.queue(InputEvent::touchDown(1, {100, 200}));
    input.queue(InputEvent::touchDown(0, {10, 20}));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);

    input.queue(InputEvent::touchMove(1, {130, 190}));
    // Two moves in one frame add up: the delta runs from last frame's (100, 200) to (150, 180),
    // giving (50, -20) and not the last hop of (20, -10). Finger 0 has no event and turns
    // Stationary.
    input.queue(InputEvent::touchMove(1, {150, 180}));
    frame();
    EXPECT_EQ(input.findTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input.findTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.findTouch(1)->deltaPosition, eng::Vec2(50, -20));
    EXPECT_EQ(input.findTouch(1)->startPosition, eng::Vec2(100, 200));

    // The release carries its own position, which becomes the final one. Ended and Canceled
    // touches stay listed for this one frame so that game code can react, and drop out in the
    // next.
    input.queue(InputEvent::touchUp(0, {12, 20}));
    input.queue(InputEvent::touchCancel(1));
    frame();
    EXPECT_EQ(input.findTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.findTouch(0)->position, eng::Vec2(12, 20));
    EXPECT_EQ(input.findTouch(1)->phase, TouchPhase::Canceled);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFixture, ATapInsideOneFrameIsSeenAsEndedAndListedInTheFrameEvents) {
    input.queue(InputEvent::touchDown(0, {5, 5}));
    input.queue(InputEvent::touchUp(0, {6, 5}));
    input.queue(InputEvent::touchMove(3, {0, 0}));  // a finger never put down is ignored
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    // The event list holds what was queued, including the move that produced no touch: down, up
    // and move make three.
    EXPECT_EQ(input.frameEvents().size(), 3u);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.frameEvents().empty());
}

TEST_F(InputFixture, MouseButtonsAndPosition) {
    input.queue(InputEvent::mouseMove({10, 10}));
    // The press also carries a position, and being later than the move it decides the frame's
    // result. The delta is (20, 30) because the pointer started at (0, 0).
    input.queue(InputEvent::mouseDown(MouseButton::Left, {20, 30}));
    frame();
    EXPECT_TRUE(input.mouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.mouseButton(MouseButton::Left));
    EXPECT_FALSE(input.mouseButton(MouseButton::Right));
    EXPECT_EQ(input.mousePosition(), eng::Vec2(20, 30));
    EXPECT_EQ(input.mouseDelta(), eng::Vec2(20, 30));
    EXPECT_TRUE(input.anyKeyDown());
    frame();
    EXPECT_FALSE(input.mouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.mouseDelta(), eng::Vec2(0, 0));
    input.queue(InputEvent::mouseUp(MouseButton::Left, {25, 30}));
    frame();
    EXPECT_TRUE(input.mouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.mouseButton(MouseButton::Left));
}

TEST_F(InputFixture, ScreenSizeComesFromTheStream) {
    // This is the width reported before any screen event has been queued.
    EXPECT_EQ(input.screenWidth(), 1080);
    input.queue(InputEvent::screen(720, 1280));
    frame();
    EXPECT_EQ(input.screenWidth(), 720);
    EXPECT_EQ(input.screenHeight(), 1280);
}

// A second pass over an empty queue would end the press edge, as the second row of the key table
// shows, so keyDown staying true proves the repeat was skipped.
TEST_F(InputFixture, BeginFrameRunsOncePerFrame) {
    input.queue(InputEvent::keyDown(Key::A));
    frame();
    input.beginFrame(world);  // a second call in the same frame changes nothing
    EXPECT_TRUE(input.keyDown(Key::A));
}
