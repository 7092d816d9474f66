/*
 * Gives two renderers one shared material and checks that Transparency, on waking, colours an
 * instance belonging to its own renderer. The other renderer and the shared material must keep
 * their colour.
 */
#include "game/props/Transparency.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"

// The tint goes on the renderer's own material: a shared material keeps its
// colour for every other object that wears it.
TEST(Transparency, TintsItsOwnRendererOnlyWhenCreated) {
    eng::World world;
    auto shared = eng::Material::create("Candy", {1, 0.5f, 0.7f, 1});
    auto make = [&](const char* name) -> eng::MeshRenderer& {
        eng::GameObject& o = world.createObject(name);
        auto& r = o.addComponent<eng::MeshRenderer>();
        r.setSharedMaterial(shared);
        return r;
    };
    eng::MeshRenderer& plain = make("Plain");
    eng::MeshRenderer& arch = make("Arch");
    // Switched off before the component is added, so its creation waits until the colour is set;
    // otherwise it would tint with the default.
    arch.gameObject().setActive(false);
    auto& tint = arch.gameObject().addComponent<game::Transparency>();
    tint.color = {1, 1, 1, 0.4f};
    EXPECT_EQ(tint.mat, nullptr) << "nothing happens before the object is created";
    arch.gameObject().setActive(true);

    EXPECT_EQ(tint.mat, arch.materialInstance());
    ASSERT_NE(tint.mat, nullptr);
    EXPECT_EQ(arch.drawColor(), eng::Color(1, 1, 1, 0.4f));
    EXPECT_TRUE(arch.drawsTransparent());
    // Fails if the tint was written to the shared material.
    EXPECT_EQ(plain.drawColor(), eng::Color(1, 0.5f, 0.7f, 1));
    EXPECT_EQ(shared->color(), eng::Color(1, 0.5f, 0.7f, 1));
}
