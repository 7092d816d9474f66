#pragma once
// Widgets of the service overlays (the advert, the consent form): built at run
// time on the overlay's own canvas, in its centre-anchored canvas units.
#include "engine/core/World.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

namespace game::overlay {

// The overlay's full-screen panel, tinted `colour`: its image catches every press, so
// nothing behind the overlay reacts.
eng::GameObject& backdrop(eng::World& world, eng::Transform& parent, eng::Color colour);
eng::RectTransform& placeAt(eng::GameObject& object, eng::Vec2 at, eng::Vec2 size);
// A white label unless `colour` says otherwise.
eng::Text& label(eng::World& world, eng::Transform& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                 int fontSize, bool bold, eng::Color colour = eng::Color::white());
// A plain (or `sprite`) face with a white caption of 48 units.
eng::Button& button(eng::World& world, eng::Transform& parent, const char* name, const char* caption, eng::Vec2 at,
                    eng::Vec2 size, eng::Color colour, const char* sprite = "");

}  // namespace game::overlay
