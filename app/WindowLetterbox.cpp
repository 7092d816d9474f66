/*
 * Finds the centred picture rectangle for a drawable and moves pointer positions into pixels
 * measured from its corner. WindowGeometry::of stores the clamped sizes with the fitted box, and
 * both conversions read that snapshot, so a resize needs a new geometry. Points over the bars are
 * not clamped: they come out negative or beyond the box.
 */
#include "app/WindowLetterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace app {

Letterbox Letterbox::fit(int drawableWidth, int drawableHeight, float aspect) {
    const int dw = std::max(1, drawableWidth), dh = std::max(1, drawableHeight);
    Letterbox box{0, 0, dw, dh};
    // Written as a negation so that a NaN aspect also takes the whole drawable.
    if (!(aspect > 0)) return box;
    // Too wide: bars go left and right. 1920x1080 at 0.5625 gives 607.5, rounded to 608, and x =
    // 656.
    if (static_cast<float>(dw) > static_cast<float>(dh) * aspect) {
        box.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(dh) * aspect)));
        box.x = (dw - box.width) / 2;
    } else {
        box.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(dw) / aspect)));
        box.y = (dh - box.height) / 2;
    }
    if (std::abs(box.width - dw) <= 1 && std::abs(box.height - dh) <= 1) box = {0, 0, dw, dh};
    return box;
}

WindowGeometry WindowGeometry::of(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                                  float aspect) {
    WindowGeometry g;
    g.windowWidth = std::max(1, windowWidth);
    g.windowHeight = std::max(1, windowHeight);
    g.drawableWidth = std::max(1, drawableWidth);
    g.drawableHeight = std::max(1, drawableHeight);
    g.box = Letterbox::fit(g.drawableWidth, g.drawableHeight, aspect);
    return g;
}

eng::Vec2 WindowGeometry::fromWindow(float x, float y) const {
    // Multiplied before dividing, so whole density ratios map pixels exactly.
    const float px = x * static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    // Window y grows downwards, so it is subtracted from the height.
    const float pyUp = static_cast<float>(drawableHeight) - y * static_cast<float>(drawableHeight) /
                                                                static_cast<float>(windowHeight);
    return {px - static_cast<float>(box.x), pyUp - static_cast<float>(box.y)};
}

eng::Vec2 WindowGeometry::fromNormalised(float x, float y) const {
    const float px = x * static_cast<float>(drawableWidth);
    const float pyUp = (1.0f - y) * static_cast<float>(drawableHeight);
    return {px - static_cast<float>(box.x), pyUp - static_cast<float>(box.y)};
}

}  // namespace app
