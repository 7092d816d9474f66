/*
 * Tints the renderer once on waking; without a MeshRenderer the component does nothing and mat
 * stays unset.
 */
#include "game/props/Transparency.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

void Transparency::awake() {
    auto* renderer = getComponent<eng::MeshRenderer>();
    if (!renderer) return;
    renderer->material().setColor(color);
    mat = renderer->materialInstance();
}

void Transparency::reflect(eng::Reflector& r) { r.field("color", color); }

}  // namespace game
