/*
 * Builds a fresh property block on a call to Set and hands it to the renderer; with no renderer
 * assigned it does nothing.
 */
#include "game/presentation/SetColor.h"

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture.h"

namespace game {

void SetColor::reflect(eng::Reflector& r) {
    r.field("renderer", renderer);
    r.field("color", color);
    r.field("RemoveTexture", RemoveTexture);
}

void SetColor::Set() {
    eng::MeshRenderer* target = renderer.get();
    if (!target) return;
    eng::MaterialPropertyBlock block;
    // The texture entry is written only on request; otherwise the block carries the colour alone.
    if (RemoveTexture) block.setTexture("_MainTex", eng::Texture::solid(eng::Color::white()));
    block.setColor("_Color", color);
    target->setPropertyBlock(block);
}

}  // namespace game
