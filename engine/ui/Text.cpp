/*
 * Lists a text's fields for reflection and turns its alignment into fractions of the rect.
 */
#include "engine/ui/Text.h"

namespace eng {

void Text::reflect(Reflector& r) {
    reflectGraphic(r);
    r.field("text", text);
    r.field("fontSize", fontSize, {1, 500});
    r.field("alignment", alignment);
    r.field("bold", bold);
    r.field("wrap", wrap);
    r.field("bestFit", bestFit);
    r.field("lineSpacing", lineSpacing, {0.1f, 10});
    r.field("outlineWidth", outlineWidth, {0, 40});
    r.field("outlineColor", outlineColor);
}

Vec2 Text::alignmentFraction(TextAnchor a) {
    // Relies on the enum's row order: LowerRight is 8, giving column 2, row 2 and so (1, 0).
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace eng
