#pragma once
// A line or block of text in a UI rectangle, in the game's one font (regular
// or bold), aligned inside the rect.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
SL_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight")

class Text final : public ComponentOf<Text, Graphic> {
public:
    std::string text;
    int fontSize = 36;      // canvas units (reference pixels) from line to line
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;       // break lines at the rect's width; false: one line per '\n'
    bool bestFit = false;   // draw smaller than fontSize where needed so no word breaks and the lines fit the rect
    float lineSpacing = 1;  // times the font size
    // A rim drawn around every glyph so the text reads on any background; 0: none.
    float outlineWidth = 0;                           // canvas units, = 0
    Color outlineColor{0.18f, 0.09f, 0.12f, 0.85f};   // = a dark cocoa, mostly opaque

    Text() { raycastTarget = false; }  // labels should not steal presses from what they label
    void reflect(Reflector& r) override;

    // 0, 0.5 or 1 across and up the rect for the alignment.
    static Vec2 alignmentFraction(TextAnchor a);
};

}  // namespace eng
