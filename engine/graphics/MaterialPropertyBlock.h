#pragma once
// A few named values laid over a renderer's material at draw time, without
// copying the material. A value present in the block wins over the
// material's; a texture set to none in the block shows no texture.
#include <map>
#include <optional>
#include <string>

#include "engine/graphics/Material.h"

namespace eng {

class MaterialPropertyBlock {
public:
    void setColor(const std::string& property, const Color& c) { colors_[property] = c; }
    void setTexture(const std::string& property, TexturePtr t) { textures_[property] = std::move(t); }
    void setFloat(const std::string& property, float v) { floats_[property] = v; }

    std::optional<Color> color(const std::string& property) const;
    bool hasTexture(const std::string& property) const { return textures_.count(property) != 0; }
    TexturePtr texture(const std::string& property) const;  // none when absent
    std::optional<float> getFloat(const std::string& property) const;

    bool empty() const { return colors_.empty() && textures_.empty() && floats_.empty(); }
    void clear();

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, float> floats_;
};

}  // namespace eng
