/*
 * Builds overlay widgets from plain objects by adding a rect, then an image, text or button
 * component. Positioned widgets go through placeAt, and button reuses label for its caption, so
 * layout rules live in one place. The caller keeps the returned reference to fill in text or hook
 * up presses.
 */
#include "game/presentation/OverlayWidgets.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::overlay {

eng::GameObject& backdrop(eng::World& world, eng::Transform& parent, eng::Color colour) {
    eng::GameObject& panel = world.createObject("Panel", &parent);
    auto& rect = panel.addComponent<eng::RectTransform>();
    // Anchors on the parent's opposite corners with a zero size delta make the panel match its
    // parent at whatever size that has.
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    panel.addComponent<eng::Image>().color = colour;
    return panel;
}

eng::RectTransform& placeAt(eng::GameObject& object, eng::Vec2 at, eng::Vec2 size) {
    auto& rect = object.addComponent<eng::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return rect;
}

eng::Text& label(eng::World& world, eng::Transform& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                 int fontSize, bool bold, eng::Color colour) {
    eng::GameObject& object = world.createObject(name, &parent);
    placeAt(object, at, size);
    auto& text = object.addComponent<eng::Text>();
    text.fontSize = fontSize;
    text.bold = bold;
    text.color = colour;
    return text;
}

eng::Button& button(eng::World& world, eng::Transform& parent, const char* name, const char* caption, eng::Vec2 at,
                    eng::Vec2 size, eng::Color colour, const char* sprite) {
    eng::GameObject& object = world.createObject(name, &parent);
    placeAt(object, at, size);
    auto& image = object.addComponent<eng::Image>();
    image.sprite = sprite;
    // Slicing keeps the rounded corners from stretching with the button's size.
    if (image.sprite == "rounded") image.type = eng::ImageType::Sliced;
    image.color = colour;
    auto& pressable = object.addComponent<eng::Button>();
    // The caption is a child centred on the face with the same size, so it moves with the button.
    label(world, object.transform(), "Caption", {0, 0}, size, 48, true).text = caption;
    return pressable;
}

}  // namespace game::overlay
