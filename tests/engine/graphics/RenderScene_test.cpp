/*
 * Checks how a world is turned into a frame: the lists of things to draw, plus camera, fog, sky
 * and light values. Each test places objects around a camera at the origin looking along positive
 * z, calls buildRenderFrame once and reads the result. Objects that are out of view, inactive or
 * disabled must be missing, and those that remain carry values already resolved from blocks,
 * instances and shared materials.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderScene.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/particles/ParticleSystem.h"

using namespace eng;

namespace {

// The camera keeps its default pose, so a positive z means in front and equals the depth. The
// world comes first because the camera reference is bound to a component created in it.
struct Scene {
    World world;
    Camera& camera = world.createObject("Main Camera").addComponent<Camera>();
    MaterialPtr white = Material::create("White");

    MeshRenderer& add(const std::string& name, const Vec3& at, PrimitiveKind kind = PrimitiveKind::Box) {
        auto& r = world.createObject(name).addComponent<MeshRenderer>();
        r.transform().setPosition(at);
        r.shape.kind = kind;
        r.setSharedMaterial(white);
        return r;
    }
};

}  // namespace

// Seven renderers go in and two come out. The inactive and disabled ones stand at a visible spot,
// so only their state can keep them out.
TEST(RenderScene, ListsActiveRenderersInViewWithResolvedValues) {
    Scene s;
    auto& box = s.add("Box", {0, 0, 5});
    MaterialPropertyBlock block;
    block.setColor(kColorProperty, {1, 0, 0});
    box.setPropertyBlock(block);
    s.add("Behind", {0, 0, -5});
    s.add("Beyond far clip", {0, 0, 2000});
    s.add("Off to the side", {100, 0, 5});
    s.add("Inactive", {0, 1, 5}).gameObject().setActive(false);
    s.add("Disabled", {0, -1, 5}).setEnabled(false);
    auto& tiled = s.add("Tiled", {0, 0, 8}, PrimitiveKind::Plane);
    tiled.material().mainTextureScale = {1, 20};
    tiled.material().setMainTexture(Texture::solid({0, 1, 0}));

    const RenderFrame frame = buildRenderFrame(s.world);
    ASSERT_TRUE(frame.hasCamera);
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_EQ(frame.opaque[0].color, Color(1, 0, 0));
    EXPECT_EQ(frame.opaque[0].shape.kind, PrimitiveKind::Box);
    EXPECT_FLOAT_EQ(frame.opaque[0].world[3].z, 5);
    EXPECT_FLOAT_EQ(frame.opaque[0].depth, 5);
    EXPECT_EQ(frame.opaque[1].shape.kind, PrimitiveKind::Plane);
    EXPECT_EQ(frame.opaque[1].texture, tiled.material().mainTexture());
    // The material's tiling of 1 by 20 arrives in the first two components.
    EXPECT_EQ(frame.opaque[1].uvTransform, Vec4(1, 20, 0, 0));
}

TEST(RenderScene, LargeShapesPartlyInViewAreKept) {
    Scene s;
    // Its centre is behind the camera, but the long road reaches in front of it.
    auto& road = s.add("Road", {0, -1, -20});
    // The road is 100 long around z = -20, so it spans -70 to 30. Culling by its centre point
    // alone would drop it.
    road.shape.size = {4, 0.2f, 100};
    EXPECT_EQ(buildRenderFrame(s.world).opaque.size(), 1u);
}

// Blending needs whatever lies behind to be drawn already. The glass is added at depths 3, 9 and 6
// and must come out as 9, 6, 3.
TEST(RenderScene, TransparentDrawsGoFarToNear) {
    Scene s;
    s.add("Solid", {0, 0, 6});
    s.add("Near glass", {0, 0, 3}).material().setColor({1, 1, 1, 0.5f});
    s.add("Far glass", {0, 0, 9}).material().setColor({1, 1, 1, 0.5f});
    auto glassMat = Material::create("Glass");
    // This one is transparent by blend mode, while the other two are by alpha; both routes must
    // end up in the same sorted list.
    glassMat->blend = BlendMode::Transparent;
    s.add("Mid glass", {0, 0, 6}).setSharedMaterial(glassMat);

    const RenderFrame frame = buildRenderFrame(s.world);
    ASSERT_EQ(frame.opaque.size(), 1u);
    ASSERT_EQ(frame.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(frame.transparent[0].depth, 9);
    EXPECT_FLOAT_EQ(frame.transparent[1].depth, 6);
    EXPECT_FLOAT_EQ(frame.transparent[2].depth, 3);
}

TEST(RenderScene, CarriesFogSkyAndLight) {
    Scene s;
    RenderSettings& settings = renderSettings(s.world);
    settings.fogColor = {0.9f, 0.8f, 1};
    auto sky = Material::create("Sky");
    auto ramp = Texture::create(128, 2);
    sky->setTexture(kRampTexProperty, ramp);
    settings.skyMaterial = sky;
    auto& sun = s.world.createObject("Sun").addComponent<Light>();
    // A light shines along its forward axis, so pitching it by 90 degrees turns positive z into
    // negative y.
    sun.transform().setEulerAngles({90, 0, 0});  // shining straight down
    sun.intensity = 0.5f;

    const RenderFrame frame = buildRenderFrame(s.world);
    // No fog mode is set above, so this relies on fog being on by default.
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_EQ(frame.fog.color, Color(0.9f, 0.8f, 1));
    EXPECT_EQ(frame.skyRamp, ramp);
    ASSERT_TRUE(frame.light.enabled);
    EXPECT_NEAR(frame.light.direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(frame.light.intensity, 0.5f);
}

TEST(RenderScene, NoCameraGivesAnEmptyFrame) {
    World world;
    auto& r = world.createObject("Box").addComponent<MeshRenderer>();
    // In view of a default camera, so the empty list is due to the missing camera and not to
    // culling.
    r.transform().setPosition({0, 0, 5});
    const RenderFrame frame = buildRenderFrame(world);
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.opaque.empty());
}

TEST(RenderScene, LiveParticlesInViewBecomeSpotsAtTheirWorldPlace) {
    Scene s;
    // Emits at once, so the particles are live without stepping the world. Both ends of the size
    // range are equal, which makes the size exact.
    auto effect = [&](const std::string& name, const Vec3& at) -> ParticleSystem& {
        GameObject& o = s.world.createObject(name);
        o.transform().setPosition(at);
        auto& system = o.addComponent<ParticleSystem>();
        system.startColor = {1, 0.5f, 0};
        system.startSize = {0.3f, 0.3f};
        system.emit(4);
        return system;
    };
    effect("Confetti", {0, 0, 6});
    effect("Behind", {0, 0, -6});
    effect("Inactive", {0, 0, 6}).gameObject().setActive(false);

    const RenderFrame frame = buildRenderFrame(s.world);
    // Twelve particles are emitted, but only the four of the active effect in front of the camera
    // count.
    ASSERT_EQ(frame.particles.size(), 4u);
    for (const BillboardParticle& p : frame.particles) {
        // The margin leaves room for the emitter's spread. Positions left in the effect's own
        // space would lie near z = 0 and fail.
        EXPECT_NEAR(p.position.z, 6, 1.5f) << "in the world, where the effect stands";
        EXPECT_FLOAT_EQ(p.size, 0.3f);
        EXPECT_EQ(p.color, Color(1, 0.5f, 0));
    }
}
