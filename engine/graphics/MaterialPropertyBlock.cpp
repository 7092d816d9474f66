#include "engine/graphics/MaterialPropertyBlock.h"

namespace eng {

std::optional<Color> MaterialPropertyBlock::color(const std::string& property) const {
    auto it = colors_.find(property);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

TexturePtr MaterialPropertyBlock::texture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

std::optional<float> MaterialPropertyBlock::getFloat(const std::string& property) const {
    auto it = floats_.find(property);
    if (it == floats_.end()) return std::nullopt;
    return it->second;
}

void MaterialPropertyBlock::clear() {
    colors_.clear();
    textures_.clear();
    floats_.clear();
}

}  // namespace eng
