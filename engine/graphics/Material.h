#pragma once
// A shared material: colour, main texture and further named colour, texture
// and number properties. Every renderer that points at the same material
// changes with it; a renderer that wants its own values either lays a
// property block over it or takes its own copy (see MeshRenderer).
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/graphics/Texture.h"

namespace eng {

inline constexpr const char* kColorProperty = "_Color";
inline constexpr const char* kMainTexProperty = "_MainTex";
inline constexpr const char* kRampTexProperty = "_RampTex";

enum class Shading { Lit, Unlit };
enum class BlendMode { Opaque, Transparent };  // transparent: alpha-blended, drawn back to front

class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string name, const Color& color = Color::white());
    // A copy is a new material with the same values (a renderer's own instance).
    Material(const Material&) = default;

    static std::shared_ptr<Material> create(std::string name = {}, const Color& color = Color::white()) {
        return std::make_shared<Material>(std::move(name), color);
    }

    std::string name;
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    Vec2 mainTextureScale{1, 1};   // tiling of the main texture
    Vec2 mainTextureOffset{0, 0};

    // --- The main properties ("_Color", "_MainTex") ---
    Color color() const { return getColor(kColorProperty); }
    void setColor(const Color& c) { setColor(kColorProperty, c); }
    TexturePtr mainTexture() const { return getTexture(kMainTexProperty); }
    void setMainTexture(TexturePtr t) { setTexture(kMainTexProperty, std::move(t)); }

    // --- Named properties ---
    // A colour never set reads as white, a number as 0, a texture as none.
    void setColor(const std::string& property, const Color& c) { colors_[property] = c; }
    Color getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const { return colors_.count(property) != 0; }
    void setTexture(const std::string& property, TexturePtr t) { textures_[property] = std::move(t); }
    TexturePtr getTexture(const std::string& property) const;
    bool hasTexture(const std::string& property) const { return textures_.count(property) != 0; }
    void setFloat(const std::string& property, float v) { floats_[property] = v; }
    float getFloat(const std::string& property) const;
    bool hasFloat(const std::string& property) const { return floats_.count(property) != 0; }

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, TexturePtr>& textures() const { return textures_; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
