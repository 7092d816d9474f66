#pragma once
// Touches, mouse, keys and the screen size, as the game reads them during a
// frame. A frontend (the window), a bot or a script queues raw events; each
// frame's beginFrame applies the events queued before it, and what they did
// stays visible for that whole frame:
//
//   queued before frame N      frame N                    frame N+1
//   key-down Escape            keyDown = key = true       keyDown false, key true
//   key-up Escape              keyUp = true, key false    keyUp false
//   down + up, same frame      keyDown = keyUp = true     both false
//   touch-down 0               touch 0: Began             Stationary (or Moved)
//   touch-up 0                 touch 0: Ended             gone
//
// Events queued during a frame wait for the next one. Recording keeps every
// frame's events and frame time; playing a script feeds its steps in place of
// (or beside) the live events.
//
// For frontends: positions are pixels from the bottom-left corner with y up
// (flip a window's top-down y), finger ids are small slots (see TouchSlots),
// mouse events a system makes up from touches must be dropped (or every tap
// arrives twice), key repeats may be passed on (they are ignored), and the
// screen size goes in as an event whenever it changes.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"

namespace eng {

class Input final : public WorldSystem {
public:
    // Live events from a frontend or a bot.
    void queue(const InputEvent& event) { queued_.push_back(event); }

    // Applies this frame's events; runs once per frame, so the UI may call it
    // first to be sure it reads this frame's input.
    void beginFrame(World& world) override;

    // --- Touches (ordered by finger id) ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* findTouch(int fingerId) const;

    // --- Mouse ---
    Vec2 mousePosition() const { return mousePosition_; }  // pixels, bottom-left origin
    Vec2 mouseDelta() const { return mouseDelta_; }
    bool mouseButton(MouseButton b) const { return mouseHeld_[index(b)]; }
    bool mouseButtonDown(MouseButton b) const { return mouseDown_[index(b)]; }
    bool mouseButtonUp(MouseButton b) const { return mouseUp_[index(b)]; }

    // --- Keys ---
    bool key(Key k) const { return keyHeld_[index(k)]; }
    bool keyDown(Key k) const { return keyDown_[index(k)]; }
    bool keyUp(Key k) const { return keyUp_[index(k)]; }
    bool anyKeyDown() const;

    // --- Screen (pixels) = 1080 x 1920 until a frontend says otherwise ---
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Outside a frame (start-up); inside the game, queue InputEvent::screen.
    void setScreenSize(int width, int height);

    // Every event applied this frame, in order: the UI routes pointers from it,
    // so a press and release inside one frame still make a click.
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

    // --- Recording ---
    // Frame 1 of the recording is the next frame; the first step also holds
    // the screen size, so a replay starts on the same screen.
    void startRecording();
    void stopRecording() { recording_ = false; }
    bool isRecording() const { return recording_; }
    const InputScript& recording() const { return recorded_; }

    // --- Playback ---
    // Frame 1 of the script is the next frame. With `replaceLive`, live events
    // are dropped while the script plays (a replay); otherwise both are applied
    // (a bot script beside a player).
    void play(InputScript script, bool replaceLive = true);
    void stopPlayback();
    bool isPlaying() const { return playing_; }
    bool playbackFinished() const;  // every step has been delivered
    // Recorded time of the coming frame, for a frontend that replays a run at
    // the pace it was recorded; empty when unknown.
    std::optional<float> nextFrameTime() const;

private:
    template <class E>
    static std::size_t index(E e) {
        return static_cast<std::size_t>(e);
    }
    void apply(const InputEvent& e);
    Touch* touchById(int fingerId);
    void gatherScripted(std::vector<InputEvent>& out, std::uint64_t frame, double time);

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> frameEvents_;
    std::uint64_t lastFrame_ = 0;
    bool frameBegun_ = false;

    std::vector<Touch> touches_;
    Vec2 mousePosition_{0};
    Vec2 mouseDelta_{0};
    std::array<bool, kMouseButtonCount> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    std::array<bool, kKeyCount> keyHeld_{}, keyDown_{}, keyUp_{};
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;

    bool recording_ = false;
    bool recordStartPending_ = false;
    std::uint64_t recordBase_ = 0;
    InputScript recorded_;

    bool playing_ = false;
    bool replaceLive_ = true;
    bool playStartPending_ = false;
    std::uint64_t playBaseFrame_ = 0;
    double playBaseTime_ = 0;
    std::vector<ScriptStep> frameSteps_;  // sorted by frame
    std::vector<ScriptStep> timeSteps_;   // sorted by time
    std::size_t nextFrameStep_ = 0;
    std::size_t nextTimeStep_ = 0;
};

}  // namespace eng
