/*
 * Pins down which colour, texture and material a renderer draws with when a property block, its
 * own material instance and the shared material disagree. Most tests build a fixture in which two
 * renderers share one material, change one renderer, then read the other and the material itself
 * to see that nothing leaked. Further tests follow an instance through destruction and cloning,
 * look a material up by name in the world's library, and ask when a renderer counts as
 * transparent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"

using namespace eng;

namespace {

const Color kPink{1, 0.5f, 0.8f};
const Color kBlue{0.2f, 0.4f, 1};
const Color kGreen{0.1f, 0.9f, 0.2f};

// Members initialise in declaration order: the world has to exist before the two references can be
// bound to components created in it. Both renderers hold the same material pointer, so a write to
// that material is seen through either.
struct TwoCakes {
    World world;
    MaterialPtr frosting = Material::create("Frosting", kPink);
    MeshRenderer& a = world.createObject("A").addComponent<MeshRenderer>();
    MeshRenderer& b = world.createObject("B").addComponent<MeshRenderer>();
    TwoCakes() {
        a.setSharedMaterial(frosting);
        b.setSharedMaterial(frosting);
    }
};

}  // namespace

TEST(MeshRenderer, PropertyBlockTintsOneRendererWithoutCopyingTheMaterial) {
    TwoCakes s;
    MaterialPropertyBlock block;
    block.setColor(kColorProperty, kBlue);
    auto cover = Texture::solid(kGreen);
    block.setTexture(kMainTexProperty, cover);
    s.a.setPropertyBlock(block);

    EXPECT_EQ(s.a.drawColor(), kBlue);
    EXPECT_EQ(s.a.drawTexture(), cover);
    EXPECT_EQ(s.b.drawColor(), kPink);
    EXPECT_EQ(s.b.drawTexture(), nullptr);
    EXPECT_EQ(s.frosting->color(), kPink);
    EXPECT_FALSE(s.a.hasMaterialInstance());
    // Compares addresses, not values: the block is applied on top of the shared material, and no
    // private copy is drawn instead.
    EXPECT_EQ(s.a.drawMaterial(), s.frosting.get());
}

TEST(MeshRenderer, PropertyBlockIsCopiedWhenSetAndClearingItRestoresTheMaterial) {
    TwoCakes s;
    MaterialPropertyBlock block;
    block.setColor(kColorProperty, kBlue);
    s.a.setPropertyBlock(block);
    block.setColor(kColorProperty, kGreen);  // not shown until set again
    EXPECT_EQ(s.a.drawColor(), kBlue);
    s.a.setPropertyBlock(block);
    EXPECT_EQ(s.a.drawColor(), kGreen);

    // A block without a colour leaves the material's colour showing.
    MaterialPropertyBlock textureOnly;
    // A null texture still counts as an entry, so this block is not empty; it simply has no colour
    // to override with.
    textureOnly.setTexture(kMainTexProperty, nullptr);
    s.a.setPropertyBlock(textureOnly);
    EXPECT_EQ(s.a.drawColor(), kPink);

    // Null takes the block away, so hasPropertyBlock() turns false, whereas a block that lacks a
    // colour stays set.
    s.a.setPropertyBlock(nullptr);
    EXPECT_FALSE(s.a.hasPropertyBlock());
    EXPECT_EQ(s.a.drawColor(), kPink);
}

TEST(MeshRenderer, WritingThroughTheRendererMakesAnInstanceAndLeavesTheSharedMaterial) {
    TwoCakes s;
    // The first material() call makes the private copy and later calls return the same object, so
    // this reference stays good for the checks below.
    Material& own = s.a.material();
    own.setColor(kGreen);
    own.setMainTexture(nullptr);

    EXPECT_TRUE(s.a.hasMaterialInstance());
    EXPECT_EQ(&s.a.material(), &own);  // made once
    EXPECT_EQ(s.a.drawColor(), kGreen);
    EXPECT_EQ(s.b.drawColor(), kPink);
    EXPECT_EQ(s.frosting->color(), kPink);
    // The shared material is still reported after an instance exists; only what is drawn has
    // changed.
    EXPECT_EQ(s.a.sharedMaterial(), s.frosting);

    // Writing the shared material reaches every renderer without an instance.
    s.frosting->setColor(kBlue);
    EXPECT_EQ(s.b.drawColor(), kBlue);
    EXPECT_EQ(s.a.drawColor(), kGreen);
}

// Each row switches the two overrides on or off. With both on, the instance is green and the block
// blue, and blue is expected because the block is consulted first.
TEST(MeshRenderer, DrawValueIsBlockThenInstanceThenShared) {
    struct Row {
        bool block, instance;
        Color expected;
    };
    const Row rows[] = {
        {false, false, kPink},
        {false, true, kGreen},
        {true, false, kBlue},
        {true, true, kBlue},
    };
    for (const Row& row : rows) {
        // A fresh pair for each row keeps an instance or block made by one row out of the next.
        TwoCakes s;
        if (row.instance) s.a.material().setColor(kGreen);
        if (row.block) {
            MaterialPropertyBlock block;
            block.setColor(kColorProperty, kBlue);
            s.a.setPropertyBlock(block);
        }
        EXPECT_EQ(s.a.drawColor(), row.expected) << "block " << row.block << ", instance " << row.instance;
    }
}

TEST(MeshRenderer, InstanceIsFreedWithTheRenderer) {
    TwoCakes s;
    std::weak_ptr<Material> instance = s.a.materialInstance();
    s.a.material().setColor(kGreen);
    // Taken again because the instance only comes into being with the material() call above. A
    // weak pointer watches it without keeping it alive, which a shared pointer would do.
    instance = s.a.materialInstance();
    ASSERT_FALSE(instance.expired());
    destroy(s.a.gameObject());
    // Destruction is given a world step to complete before the expiry is checked.
    s.world.step(1.0f / 60);
    EXPECT_TRUE(instance.expired());
    EXPECT_EQ(s.frosting->color(), kPink);
}

TEST(MeshRenderer, CloneShowsTheOriginalsInstanceAndMakesItsOwnOnWrite) {
    TwoCakes s;
    s.a.material().setColor(kGreen);
    GameObject& copy = s.world.instantiate(s.a.gameObject());
    auto* cloned = copy.getComponent<MeshRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->drawColor(), kGreen);
    // The clone draws green without owning an instance; its first material() call makes one, so
    // the blue written next does not reach the original.
    EXPECT_FALSE(cloned->hasMaterialInstance());

    cloned->material().setColor(kBlue);
    EXPECT_EQ(cloned->drawColor(), kBlue);
    EXPECT_EQ(s.a.drawColor(), kGreen);
}

TEST(MeshRenderer, MaterialNamedInContentComesFromTheLibrary) {
    World world;
    materialLibrary(world).addMaterial(Material::create("Frosting", kPink));
    auto& r = world.createObject("Cake").addComponent<MeshRenderer>();
    r.materialName = "Frosting";
    EXPECT_EQ(r.drawColor(), kPink);

    std::vector<std::string> errors;
    auto previous = log::setSink([&](log::Level, std::string_view line) { errors.emplace_back(line); });
    // The renderer has already resolved one name, so this also shows that changing the name drops
    // the earlier result.
    r.materialName = "Icing";
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    EXPECT_EQ(r.drawColor(), Color::white());
    r.drawColor();  // reported once, not every frame
    // The sink writes into a local vector, so it is put back before the ASSERT, which would leave
    // the function early on failure.
    log::setSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Cake'"), std::string::npos);
    EXPECT_NE(errors[0].find("'Icing'"), std::string::npos);
}

TEST(MeshRenderer, TransparentWhenTheMaterialSaysSoOrTheColourIsSeeThrough) {
    TwoCakes s;
    EXPECT_FALSE(s.a.drawsTransparent());
    s.a.material().setColor({1, 1, 1, 0.5f});
    EXPECT_TRUE(s.a.drawsTransparent());
    // The second renderer has no instance and an opaque colour, so only the shared blend mode can
    // make it transparent.
    s.frosting->blend = BlendMode::Transparent;
    EXPECT_TRUE(s.b.drawsTransparent());
}
