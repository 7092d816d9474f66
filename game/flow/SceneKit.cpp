/*
 * Builds the scene's UI and props in code and links components by field name. Every UI piece
 * starts as a rect: image and label add their graphic to one, and button lays a label over an
 * image. prop makes a mesh object from a shape that box, cylinder, sphere or capsule can supply.
 */
#include "game/flow/SceneKit.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/flow/SceneDressing.h"

namespace game::kit {

namespace {

// Sets the first field of the given name that accepts the target. Arrays and records are not
// entered, so a reference inside one cannot be set this way.
class ReferenceSetter final : public eng::FieldWalker {
public:
    ReferenceSetter(const std::string& field, eng::Object* target) : field_(field), target_(target) {}
    bool done = false;

    void reference(const char* name, eng::RefAccess& ref) override {
        // A refused target leaves done false, which setReference passes on to its caller.
        if (!done && field_ == name) done = ref.set(target_);
    }
    void array(const char*, eng::ArrayAccess&) override {}
    void record(const char*, eng::RecordAccess&) override {}

private:
    const std::string& field_;
    eng::Object* target_;
};

}  // namespace

bool setReference(eng::Component& component, const std::string& field, eng::Object* target) {
    ReferenceSetter setter(field, target);
    component.reflect(setter);
    return setter.done;
}

// The anchors sit on opposite corners of the parent, so a size of zero means no difference from
// the parent's own size.
Place stretch() { return Place{{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }

// Both anchors share one point, so size is the full size, and the centred pivot puts the
// rectangle's middle at position from that point.
Place at(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
    return Place{anchor, anchor, position, size, {0.5f, 0.5f}};
}

eng::GameObject& rect(eng::World& world, const std::string& name, eng::Transform& parent, const Place& place) {
    eng::GameObject& go = world.createUnderConstruction(name, &parent);
    auto& rt = go.addComponent<eng::RectTransform>();
    rt.setAnchors(place.anchorMin, place.anchorMax);
    rt.setPivot(place.pivot);
    rt.setSizeDelta(place.size);
    rt.setAnchoredPosition(place.position);
    // The layout is set before construction finishes; the graphics that image and label add come
    // after it.
    world.finishConstruction(go);
    return go;
}

eng::Image& image(eng::World& world, const std::string& name, eng::Transform& parent, const Place& place,
                  const std::string& sprite, eng::Color color, bool catchesPointers) {
    eng::GameObject& go = rect(world, name, parent, place);
    auto& img = go.addComponent<eng::Image>();
    img.sprite = sprite;
    img.color = color;
    img.raycastTarget = catchesPointers;
    if (sprite == "rounded") img.type = eng::ImageType::Sliced;
    return img;
}

eng::Text& label(eng::World& world, const std::string& name, eng::Transform& parent, const Place& place,
                 const std::string& text, int fontSize, eng::Color color, bool bold, eng::TextAnchor alignment) {
    eng::GameObject& go = rect(world, name, parent, place);
    auto& t = go.addComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = alignment;
    // Pointers pass through the text, so a click on a caption reaches the button's face behind it.
    t.raycastTarget = false;
    return t;
}

eng::Button& button(eng::World& world, const std::string& name, eng::Transform& parent, const Place& place,
                    const std::string& caption, eng::Color color, std::function<void()> onClick) {
    eng::Image& face = image(world, name, parent, place, "rounded", color, true);
    auto& b = face.gameObject().addComponent<eng::Button>();
    b.targetGraphic = &face;
    // An empty onClick adds no listener; videoButton passes nullptr and leaves the click to its
    // other parts.
    if (onClick) b.onClick.addListener(std::move(onClick));
    // The font size follows the height in place: 120 gives 50. A place from stretch() has height 0
    // and would give a font size of 0.
    eng::Text& text = label(world, "Caption", face.transform(), stretch(), caption,
                            static_cast<int>(place.size.y * 0.42f), eng::Color::white());
    // Captions shrink rather than break a word, with a rim that keeps white readable on the pastel faces.
    text.bestFit = true;
    // A font size of 50 gets a rim of 3; at 33 and below the minimum of 2 applies.
    text.outlineWidth = std::max(2.0f, static_cast<float>(text.fontSize) * 0.06f);
    text.outlineColor = kOutline;
    // A click squeezes the button; the click listeners still act at once.
    SceneDressing::current().squeezeOnClick(b);
    return b;
}

// Position and angles are relative to the parent, not to the world.
eng::GameObject& prop(eng::World& world, const std::string& name, eng::Transform* parent,
                      const eng::PrimitiveShape& shape, const std::string& material, eng::Vec3 position,
                      eng::Vec3 euler) {
    eng::GameObject& go = world.createObject(name, parent);
    go.transform().setLocalPosition(position);
    go.transform().setLocalEulerAngles(euler);
    auto& mr = go.addComponent<eng::MeshRenderer>();
    mr.shape = shape;
    mr.materialName = material;
    return go;
}

// Like the three helpers below, fills in only the kind and its own measures; the other fields keep
// their defaults.
eng::PrimitiveShape box(eng::Vec3 size) {
    eng::PrimitiveShape s;
    s.kind = eng::PrimitiveKind::Box;
    s.size = size;
    return s;
}

eng::PrimitiveShape cylinder(float radius, float height) {
    eng::PrimitiveShape s;
    s.kind = eng::PrimitiveKind::Cylinder;
    s.radius = radius;
    s.height = height;
    return s;
}

eng::PrimitiveShape sphere(float radius) {
    eng::PrimitiveShape s;
    s.kind = eng::PrimitiveKind::Sphere;
    s.radius = radius;
    return s;
}

eng::PrimitiveShape capsule(float radius, float height) {
    eng::PrimitiveShape s;
    s.kind = eng::PrimitiveKind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

}  // namespace game::kit
