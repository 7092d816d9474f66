#pragma once
// A few named values laid over a renderer's material at draw time, without
// copying the material. A value present in the block wins over the
// material's; a texture set to none in the block shows no texture.
//
// A block holds a handful of values at most (a tint, a texture), so they sit in
// one small flat list searched front to back; colours, textures and floats are
// kept apart, so one name may carry one of each.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/graphics/Material.h"

namespace eng {

class MaterialPropertyBlock {
public:
    void setColor(const std::string& property, const Color& c) { set(property, c); }
    void setTexture(const std::string& property, TexturePtr t) { set(property, std::move(t)); }
    void setFloat(const std::string& property, float v) { set(property, v); }

    std::optional<Color> color(const std::string& property) const;
    bool hasTexture(const std::string& property) const { return find<TexturePtr>(property) != nullptr; }
    TexturePtr texture(const std::string& property) const;  // none when absent
    std::optional<float> getFloat(const std::string& property) const;

    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    using Value = std::variant<Color, TexturePtr, float>;
    struct Entry {
        std::string property;
        Value value;
    };

    template <class T>
    const T* find(const std::string& property) const {
        for (const Entry& e : entries_)
            if (const T* v = std::get_if<T>(&e.value); v && e.property == property) return v;
        return nullptr;
    }
    template <class T>
    void set(const std::string& property, T value) {
        for (Entry& e : entries_)
            if (T* kept = std::get_if<T>(&e.value); kept && e.property == property) {
                *kept = std::move(value);
                return;
            }
        entries_.push_back({property, Value(std::move(value))});
    }

    std::vector<Entry> entries_;
};

}  // namespace eng
