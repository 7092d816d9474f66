#pragma once
// Small builders for assembling the game scene in code: UI rectangles, images,
// labels and buttons with the look of the game, and 3D props from primitives.
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/graphics/Primitive.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::kit {

// Palette of the interface.
inline constexpr eng::Color kPink{1.0f, 0.45f, 0.62f};
inline constexpr eng::Color kMint{0.36f, 0.85f, 0.66f};
inline constexpr eng::Color kSky{0.35f, 0.66f, 1.0f};
inline constexpr eng::Color kCream{1.0f, 0.97f, 0.9f};
inline constexpr eng::Color kCocoa{0.36f, 0.2f, 0.16f};
inline constexpr eng::Color kGold{1.0f, 0.8f, 0.2f};
inline constexpr eng::Color kShade{0.12f, 0.08f, 0.16f, 0.55f};
inline constexpr eng::Color kOutline{0.24f, 0.1f, 0.16f, 0.8f};  // the rim of texts over busy pictures

struct Place {
    eng::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    eng::Vec2 position{0};  // anchored position, canvas units
    eng::Vec2 size{100, 100};
    eng::Vec2 pivot{0.5f, 0.5f};
};

Place stretch();                                           // fills the parent
Place at(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size);  // one anchor point

eng::GameObject& rect(eng::World& world, const std::string& name, eng::Transform& parent, const Place& place);
eng::Image& image(eng::World& world, const std::string& name, eng::Transform& parent, const Place& place,
                  const std::string& sprite, eng::Color color, bool catchesPointers = false);
eng::Text& label(eng::World& world, const std::string& name, eng::Transform& parent, const Place& place,
                 const std::string& text, int fontSize, eng::Color color, bool bold = true,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// A rounded button with a caption; `onClick` runs on every click.
eng::Button& button(eng::World& world, const std::string& name, eng::Transform& parent, const Place& place,
                    const std::string& caption, eng::Color color, std::function<void()> onClick);

// Sets a designer reference field by its name through the component's reflected
// fields (private designer fields included); false when there is no such field
// or the object is of the wrong type.
bool setReference(eng::Component& component, const std::string& field, eng::Object* target);

// A 3D prop from a primitive with a material of the library.
eng::GameObject& prop(eng::World& world, const std::string& name, eng::Transform* parent,
                      const eng::PrimitiveShape& shape, const std::string& material, eng::Vec3 position,
                      eng::Vec3 euler = eng::Vec3(0));
eng::PrimitiveShape box(eng::Vec3 size);
eng::PrimitiveShape cylinder(float radius, float height);
eng::PrimitiveShape sphere(float radius);
eng::PrimitiveShape capsule(float radius, float height);

}  // namespace game::kit
