/*
 * Reads single values back out of a property block: an absent name, or one stored with another
 * type, gives an empty optional, or a null pointer for textures.
 */
#include "engine/graphics/MaterialPropertyBlock.h"

namespace eng {

std::optional<Color> MaterialPropertyBlock::color(const std::string& property) const {
    if (const Color* c = find<Color>(property)) return *c;
    return std::nullopt;
}

TexturePtr MaterialPropertyBlock::texture(const std::string& property) const {
    const TexturePtr* t = find<TexturePtr>(property);
    return t ? *t : nullptr;
}

std::optional<float> MaterialPropertyBlock::getFloat(const std::string& property) const {
    if (const float* v = find<float>(property)) return *v;
    return std::nullopt;
}

}  // namespace eng
