/*
 * Reads named material properties with a default for missing ones. The getters use find and not
 * operator[], so reading never adds an entry and hasColor, hasTexture and hasFloat still tell what
 * was set.
 */
#include "engine/graphics/Material.h"

namespace eng {

Material::Material(std::string n, const Color& c) : name(std::move(n)) { setColor(c); }

Color Material::getColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

TexturePtr Material::getTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

float Material::getFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace eng
