/*
 * Holds a picture's sprite and fill settings and works out which part of a rectangle it covers. An
 * unknown sprite name is only warned about on waking; the name itself is kept.
 */
#include "engine/ui/Image.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprites.h"

namespace eng {

void Image::setFillAmount(float v) { fillAmount_ = math::clamp01(v); }

void Image::awake() {
    Graphic::awake();
    if (!isBuiltinSprite(sprite)) {
        std::string known;
        for (std::string_view n : builtinSpriteNames()) known += (known.empty() ? "" : ", ") + std::string(n);
        log::warning("Image on '" + name() + "': unknown sprite '" + sprite + "' (known: " + known +
                     "); it shows as a plain rectangle");
    }
}

void Image::reflect(Reflector& r) {
    reflectGraphic(r);
    r.field("sprite", sprite);
    r.field("type", type);
    r.field("fillMethod", fillMethod);
    r.field("fillOrigin", fillOrigin, {0, 3});
    r.field("fillClockwise", fillClockwise);
    r.field("fillAmount", fillAmount_, {0, 1});
    r.field("preserveAspect", preserveAspect);
}

UiRect Image::pictureRect(const UiRect& rect) const {
    const float aspect = spriteAspect(sprite);
    // Returning early for an empty rect or a sprite without a positive aspect also keeps the
    // divisions below away from zero.
    if (!preserveAspect || aspect <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    Vec2 size = rect.size;
    // Only the side that is too long shrinks: a 200x100 rect with aspect 1 becomes 100x100, inset
    // 50 on the left and right.
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    return {rect.center() - size * 0.5f, size};
}

}  // namespace eng
