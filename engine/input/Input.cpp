/*
 * Turns queued live events and scripted steps into the touch, mouse, key and screen state of one
 * frame. beginFrame clears last frame's changes, gathers the events, records them if asked and
 * then applies them in order. Recording sits before applying and after merging, so a recording
 * holds exactly what the frame acted on. Starting a recording or playback only sets a pending
 * flag; the next new frame fixes the base from which its steps are counted.
 */
#include "engine/input/Input.h"

#include <algorithm>


namespace eng {

const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* Input::touchById(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Mouse buttons count as keys here; touches, and keys held since an earlier frame, do not.
bool Input::anyKeyDown() const {
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

void Input::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Input::startRecording() {
    recorded_ = {};
    recording_ = true;
    recordStartPending_ = true;
}

void Input::play(InputScript script, bool replaceLive) {
    // A new script replaces the one in progress. Frame and time steps go into separate lists, each
    // with its own cursor, because their positions cannot be compared. The stable sorts keep
    // script order among steps that share a frame or time.
    frameSteps_.clear();
    timeSteps_.clear();
    for (ScriptStep& s : script.steps)
        (s.at == ScriptStep::At::Frame ? frameSteps_ : timeSteps_).push_back(std::move(s));
    std::stable_sort(frameSteps_.begin(), frameSteps_.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; });
    std::stable_sort(timeSteps_.begin(), timeSteps_.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
    nextFrameStep_ = nextTimeStep_ = 0;
    playing_ = true;
    replaceLive_ = replaceLive;
    playStartPending_ = true;
}

// Sends no releases: a key, button or touch the script left down stays held until an up event
// comes.
void Input::stopPlayback() {
    playing_ = false;
    frameSteps_.clear();
    timeSteps_.clear();
}

bool Input::playbackFinished() const {
    // Finished means no steps are left. Playback itself goes on, so with replaceLive set, live
    // input stays shut out until stopPlayback().
    return !playing_ || (nextFrameStep_ >= frameSteps_.size() && nextTimeStep_ >= timeSteps_.size());
}

std::optional<float> Input::nextFrameTime() const {
    if (!playing_) return std::nullopt;
    // The coming frame, counted from 1 at the start of playback. If playback began on frame 100
    // the base is 99, so after frame 103 this gives 103 + 1 - 99 = 5.
    const std::uint64_t coming = playStartPending_ ? 1 : lastFrame_ + 1 - playBaseFrame_;
    // Only looks ahead and leaves the cursor alone. Late steps are passed over, and a negative
    // frame time means the step sets none.
    for (std::size_t i = nextFrameStep_; i < frameSteps_.size() && frameSteps_[i].frame <= coming; ++i)
        if (frameSteps_[i].frame == coming && frameSteps_[i].frameTime >= 0) return frameSteps_[i].frameTime;
    return std::nullopt;
}

void Input::gatherScripted(std::vector<InputEvent>& out, std::uint64_t frame, double time) {
    // Steps for frames already past are late, not lost: they go out now.
    while (nextFrameStep_ < frameSteps_.size() && frameSteps_[nextFrameStep_].frame <= frame) {
        const auto& ev = frameSteps_[nextFrameStep_++].events;
        out.insert(out.end(), ev.begin(), ev.end());
    }
    // The small tolerance lets a step fire on its frame when rounding leaves the clock a hair
    // short. Within one frame, time steps follow frame steps.
    while (nextTimeStep_ < timeSteps_.size() && timeSteps_[nextTimeStep_].time <= time + 1e-9) {
        const auto& ev = timeSteps_[nextTimeStep_++].events;
        out.insert(out.end(), ev.begin(), ev.end());
    }
}

void Input::beginFrame(World& world) {
    const Time& time = world.time();
    // Further calls in the same frame do nothing, so changes are not wiped halfway through.
    // frameBegun_ lets the very first call in whatever lastFrame_ holds.
    if (frameBegun_ && time.frameCount == lastFrame_) return;
    frameBegun_ = true;
    lastFrame_ = time.frameCount;

    // What happened last frame is over.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Surviving touches count as still until an event of this frame moves them.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    mouseDelta_ = Vec2(0);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);

    frameEvents_.clear();
    if (playing_) {
        if (playStartPending_) {
            playStartPending_ = false;
            // One less than the current frame, so the first played frame is number 1.
            playBaseFrame_ = time.frameCount - 1;
            // The time at which this frame started, so its own delta already counts as elapsed.
            playBaseTime_ = time.unscaledTime - time.unscaledDeltaTime;
        }
        gatherScripted(frameEvents_, time.frameCount - playBaseFrame_, time.unscaledTime - playBaseTime_);
    }
    // Live events come after scripted ones, so on a conflict the live one is applied last.
    if (!playing_ || !replaceLive_) frameEvents_.insert(frameEvents_.end(), queued_.begin(), queued_.end());
    // Emptied even when a script replaces live input: those events are dropped, not held back for
    // later.
    queued_.clear();

    if (recording_) {
        if (recordStartPending_) {
            recordStartPending_ = false;
            recordBase_ = time.frameCount - 1;
            // Puts the current screen size ahead of the first recorded events, so a replay starts
            // from the same size.
            frameEvents_.insert(frameEvents_.begin(), InputEvent::screen(screenWidth_, screenHeight_));
        }
        // Runs on frames without events too, passing on the frame's delta.
        recorded_.atFrame(time.frameCount - recordBase_, time.unscaledDeltaTime).events = frameEvents_;
    }

    for (const InputEvent& e : frameEvents_) apply(e);
}

void Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    auto moveTouch = [](Touch& t, Vec2 p) {
        // Adds up over the frame: moves of 3 and then 4 pixels give a delta of 7.
        t.deltaPosition += p - t.position;
        t.position = p;
    };
    auto moveMouse = [this](Vec2 p) {
        mouseDelta_ += p - mousePosition_;
        mousePosition_ = p;
    };
    switch (e.type) {
        case T::TouchDown: {
            if (e.id < 0) return;
            Touch* t = touchById(e.id);
            if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                moveTouch(*t, e.position);  // a repeated down: the finger is already there
                // Began is kept for the whole frame, so a finger that lands and moves at once
                // still shows as new.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                return;
            }
            Touch fresh;
            fresh.fingerId = e.id;
            fresh.position = fresh.startPosition = e.position;
            fresh.phase = TouchPhase::Began;
            if (t) {
                *t = fresh;  // lifted and put down again within one frame
            } else {
                // Keeps the list ordered by finger id: with 0 and 2 down, finger 1 goes between
                // them.
                auto at = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& o) { return o.fingerId > e.id; });
                touches_.insert(at, fresh);
            }
            return;
        }
        case T::TouchMove: {
            Touch* t = touchById(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
            moveTouch(*t, e.position);
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return;
        }
        case T::TouchUp: {
            Touch* t = touchById(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
            moveTouch(*t, e.position);
            // Replaces even Began, so a tap that starts and ends in one frame shows only as Ended.
            // The touch stays listed until the next frame begins.
            t->phase = TouchPhase::Ended;
            return;
        }
        case T::TouchCancel: {
            Touch* t = touchById(e.id);
            // A finger already lifted stays Ended; a cancel carries no movement.
            if (t && t->phase != TouchPhase::Ended) t->phase = TouchPhase::Canceled;
            return;
        }
        case T::MouseMove:
            moveMouse(e.position);
            return;
        case T::MouseDown:
        case T::MouseUp: {
            if (e.id < 0 || e.id >= kMouseButtonCount) return;
            // The pointer moves first, so even a repeated press updates its position.
            moveMouse(e.position);
            const auto b = static_cast<std::size_t>(e.id);
            const bool down = e.type == T::MouseDown;
            if (mouseHeld_[b] == down) return;  // repeated press or release
            // Down and up are kept apart from the held state: a click inside one frame sets both
            // and ends not held.
            mouseHeld_[b] = down;
            (down ? mouseDown_ : mouseUp_)[b] = true;
            return;
        }
        case T::KeyDown:
        case T::KeyUp: {
            if (e.id < 0 || e.id >= kKeyCount) return;
            const auto k = static_cast<std::size_t>(e.id);
            const bool down = e.type == T::KeyDown;
            if (keyHeld_[k] == down) return;  // key repeat, or a release of a key never pressed
            keyHeld_[k] = down;
            (down ? keyDown_ : keyUp_)[k] = true;
            return;
        }
        case T::Screen:
            // Fractions are cut off, and setScreenSize raises anything below 1 to 1.
            setScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
            return;
    }
}

}  // namespace eng
