#pragma once
// One finger on the screen as the game sees it during a frame.
#include "engine/math/Math.h"

namespace eng {

enum class TouchPhase {
    Began,       // went down this frame (also when it moved in the same frame)
    Moved,       // moved this frame
    Stationary,  // held without moving
    Ended,       // lifted this frame; gone next frame
    Canceled,    // taken away by the system this frame; gone next frame
};

struct Touch {
    int fingerId = 0;          // 0 and up, the pointer id of the UI
    Vec2 position{0};          // pixels, origin at the bottom-left corner, y up
    Vec2 deltaPosition{0};     // pixels moved this frame
    Vec2 startPosition{0};     // where it went down
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
