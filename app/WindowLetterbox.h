#pragma once
// Where the game's picture sits in a window of another shape: the largest
// rectangle of the game's aspect, centred, with black bars on the other two
// sides. Also turns window points into game pixels (origin at the bottom-left
// of the picture, y up), which is what the input expects.
#include "engine/math/Math.h"

namespace app {

struct Letterbox {
    int x = 0, y = 0;           // bottom-left corner in drawable pixels, y up
    int width = 1, height = 1;  // drawable pixels

    // `aspect` = width / height of the game's picture. A drawable within a
    // pixel of that shape is used whole, so rounding never leaves a thin bar.
    static Letterbox fit(int drawableWidth, int drawableHeight, float aspect);
    bool fills(int drawableWidth, int drawableHeight) const {
        return x == 0 && y == 0 && width == drawableWidth && height == drawableHeight;
    }
    friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

// The window's sizes, which differ on high-density screens, and the picture inside.
struct WindowGeometry {
    int windowWidth = 1, windowHeight = 1;      // window coordinates (mouse events)
    int drawableWidth = 1, drawableHeight = 1;  // pixels
    Letterbox box;

    static WindowGeometry of(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, float aspect);
    // A point in window coordinates (origin top-left, y down) in game pixels.
    eng::Vec2 fromWindow(float x, float y) const;
    // A point given as fractions of the window (touch events) in game pixels.
    eng::Vec2 fromNormalised(float x, float y) const;
};

}  // namespace app
