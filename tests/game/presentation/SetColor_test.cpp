/*
 * Checks that SetColor changes one renderer through its property block and leaves the shared
 * material as it was. Writing to the material itself would recolour both props, so the second
 * renderer and the material are checked too.
 */
#include "game/presentation/SetColor.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshRenderer.h"

namespace {

// Two props share one material; SetColor recolours one, with or without its texture.
TEST(SetColor, OverridesOneRendererAndLeavesTheSharedMaterialAlone) {
    // Each pass gets a new world and material, so no override carries over from the first.
    for (bool removeTexture : {false, true}) {
        eng::World world;
        const eng::MaterialPtr shared = eng::Material::create("Icing", eng::Color::white());
        auto& tinted = world.createObject("Tinted").addComponent<eng::MeshRenderer>();
        auto& other = world.createObject("Other").addComponent<eng::MeshRenderer>();
        tinted.setSharedMaterial(shared);
        other.setSharedMaterial(shared);
        auto& set = tinted.gameObject().addComponent<game::SetColor>();
        set.renderer = &tinted;
        set.color = {1, 0.4f, 0.6f, 1};
        set.RemoveTexture = removeTexture;
        world.step(1.0f / 60);  // starts

        eng::MaterialPropertyBlock block;
        tinted.getPropertyBlock(block);
        EXPECT_EQ(block.color("_Color"), set.color);
        // The texture override must be missing when RemoveTexture is off, or the prop would lose
        // its own texture.
        EXPECT_EQ(block.hasTexture("_MainTex"), removeTexture);
        if (removeTexture) {
            const eng::TexturePtr blank = block.texture("_MainTex");
            ASSERT_TRUE(blank);
            // The texture is replaced by a single-pixel one, not by null.
            EXPECT_EQ(blank->width(), 1);
            EXPECT_EQ(blank->height(), 1);
        }
        EXPECT_FALSE(other.hasPropertyBlock());
        EXPECT_EQ(shared->color(), eng::Color::white());
    }
}

}  // namespace
