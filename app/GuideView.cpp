/*
 * Keeps one drawn shape for each DrawGizmose in the world while the view is on, and none while it
 * is off. After each late update the key is read, then either sync or clear runs on the shared
 * list guides_. Within sync the order matters: dead pairs are dropped first, new sources are added
 * next, and only then does the last loop dereference both sides of each pair without a check.
 */
#include "app/GuideView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "game/props/DrawGizmose.h"

namespace app {

void GuideView::afterLateUpdate(eng::World& world) {
    // Toggled before shown_ is read below, so a key press takes effect in the same frame.
    if (auto* input = world.system<eng::Input>(); input && input->keyDown(eng::Key::G)) shown_ = !shown_;
    if (shown_)
        sync(world);
    else
        clear(world);
}

void GuideView::clear(eng::World& world) {
    for (Guide& g : guides_)
        if (eng::MeshRenderer* shape = g.shape.get()) world.destroy(shape->gameObject());
    guides_.clear();
}

void GuideView::sync(eng::World& world) {
    // A guide whose object went (a scene load, a removed prop) goes too.
    std::erase_if(guides_, [&](Guide& g) {
        // Either side can vanish on its own. When only the source went, the shape left behind
        // still has to be destroyed.
        const bool gone = !g.source || !g.shape;
        if (gone && g.shape) world.destroy(g.shape->gameObject());
        return gone;
    });
    for (game::DrawGizmose* source : world.findObjectsOfType<game::DrawGizmose>()) {
        const bool known = std::any_of(guides_.begin(), guides_.end(), [&](const Guide& g) { return g.source.get() == source; });
        if (known) continue;
        eng::GameObject& object = world.createObject("Guide " + source->gameObject().name);
        auto& shape = object.addComponent<eng::MeshRenderer>();
        // Each guide gets its own material, because the colour is set on the material below. With
        // one material for all, the last colour set would show on each guide.
        auto material = eng::Material::create("Guide");
        material->blend = eng::BlendMode::Transparent;
        shape.setSharedMaterial(material);
        guides_.push_back({source, &shape});
    }
    for (Guide& g : guides_) {
        game::DrawGizmose& source = *g.source;
        eng::MeshRenderer& shape = *g.shape;
        // Asked again on each call, so a change of shape, size or colour shows without rebuilding
        // the guide.
        const game::GuideShape guide = source.OnDrawGizmos();
        // A guide of a switched-off prop (a key already taken) is hidden with it.
        shape.gameObject().setActive(source.gameObject().activeInHierarchy());
        // Drawn square to the world, as the editor draws guides.
        shape.transform().setPosition(guide.center);
        if (guide.shape == game::Shape::Box) {
            shape.shape.kind = eng::PrimitiveKind::Box;
            shape.shape.size = guide.size;
        } else {
            shape.shape.kind = eng::PrimitiveKind::Sphere;
            shape.shape.radius = guide.radius;
        }
        shape.sharedMaterial()->setColor(guide.color);
    }
}

}  // namespace app
