/*
 * Draws small scenes with a real OpenGL renderer and checks the picture by reading single pixels
 * back. Each test builds a Fixture, which owns a fresh world with a camera and a sky, adds boxes
 * to it, then draws and compares colours at chosen fractions of the image. The renderer is shared
 * by the whole program, so scale, multisampling and quality outlive a test and must be put back by
 * the one that changes them. Expected colours follow from the 60 degree vertical view, the 180 by
 * 320 picture and the linear fog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RenderFixture.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralTexture.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderScene.h"
#include "engine/graphics/RenderSettings.h"

using namespace eng;

namespace {

// The two ends of the sky's ramp. They differ in all three channels, so a sample from the wrong
// height shows up in each of them.
const Color kSkyBottom{0.2f, 0.6f, 1.0f};
const Color kSkyTop{1.0f, 0.8f, 0.9f};

struct Rgb {
    int r, g, b;
};

// Takes fractions of the picture from 0 to 1, with fy = 0 the bottom row and fy = 1 the top one.
// Scaling by size minus one keeps 1.0 inside the image: at a width of 180, 0.5 gives 89.5, cut to
// column 89, and 1.0 gives column 179.
Rgb sample(const PixelImage& img, float fx, float fy) {
    const int x = static_cast<int>(fx * static_cast<float>(img.width - 1));
    const int y = static_cast<int>(fy * static_cast<float>(img.height - 1));
    return {img.channel(x, y, 0), img.channel(x, y, 1), img.channel(x, y, 2)};
}

// The wanted colour is in 0 to 1 and is scaled to the 0 to 255 range of the pixels, so the
// tolerance counts steps of that range. A mismatch doesn't end the test, and the label tells which
// sample failed.
void expectColour(const Rgb& got, const Color& want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << where;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << where;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << where;
}

// A camera at the origin looking along +Z under a pink-to-blue sky, no fog, no light.
struct Fixture {
    World world;
    // Initialised from world, so it must stay declared after it.
    Camera& camera = world.createObject("Main Camera").addComponent<Camera>();

    explicit Fixture(Renderer& r) {
        camera.gameObject().tag = "MainCamera";
        r.syncCamera(world);
        RenderSettings& settings = renderSettings(world);
        settings.fog = false;
        // Full white ambient with no light in the world makes a box show its material's own
        // colour, which lets most tests expect that colour unchanged.
        settings.ambientLight = {1, 1, 1};
        ProceduralTextureSpec ramp;
        ramp.pattern = "ramp";
        ramp.size = 128;
        ramp.colorA = kSkyBottom;
        ramp.colorB = kSkyTop;
        settings.skyMaterial = Material::create("Sky");
        settings.skyMaterial->setTexture(kRampTexProperty, makeProceduralTexture(ramp));
    }

    // Adds a box one metre on a side with a material of its own. The reference lets a test change
    // its shape, transform or material before drawing.
    MeshRenderer& box(const Vec3& at, const Color& color) {
        auto& r = world.createObject("Box").addComponent<MeshRenderer>();
        r.transform().setPosition(at);
        r.setSharedMaterial(Material::create("Box", color));
        return r;
    }

    // Linear yellow fog from 10 m to 40 m.
    void yellowFog() {
        // A surface at distance d keeps (40 - d) / 30 of its own colour: all of it at 10 m, half
        // at 25 m, none from 40 m on. On a red box only the green channel shows the fog, as yellow
        // has the same red and blue.
        RenderSettings& settings = renderSettings(world);
        settings.fog = true;
        settings.fogMode = FogMode::Linear;
        settings.fogColor = {1, 1, 0};
        settings.fogStart = 10;
        settings.fogEnd = 40;
    }

    // The frame is built from the world anew on each call, so changes made since the last draw are
    // picked up.
    PixelImage draw(Renderer& r) {
        r.render(buildRenderFrame(world));
        return r.readPixels();
    }
};

}  // namespace

TEST(SceneRenderer, RedBoxInFrontOfTheCameraAndSkyAroundIt) {
    // Declares the pointer to the shared renderer, or skips the test by returning from it. That
    // return is why it stands directly in the test body and before anything that uses the
    // renderer.
    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    s.box({0, 0, 5}, {1, 0, 0});
    const PixelImage img = s.draw(*renderer);
    ASSERT_EQ(img.width, 180);
    ASSERT_EQ(img.height, 320);

    expectColour(sample(img, 0.5f, 0.5f), {1, 0, 0}, 3, "box centre");
    // The top edge of a 60 degree view looks 30 degrees up: a quarter of the way
    // from the horizon (the ramp's middle) to the zenith (its right end).
    expectColour(sample(img, 0.5f, 1.0f), math::lerp(kSkyBottom, kSkyTop, 0.75f), 4, "sky at the top");
    // Looking 30 degrees down mirrors the top: 0.25 along the ramp, where red is 0.2 + 0.8 * 0.25
    // = 0.4, or 102.
    expectColour(sample(img, 0.5f, 0.0f), math::lerp(kSkyBottom, kSkyTop, 0.25f), 4, "sky at the bottom");
    expectColour(sample(img, 0.02f, 0.5f), math::lerp(kSkyBottom, kSkyTop, 0.5f), 4, "horizon beside the box");
}

TEST(SceneRenderer, LightAmbientFogAndTextureShapeTheColour) {
    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    RenderSettings& settings = renderSettings(s.world);
    settings.ambientLight = {0.5f, 0.5f, 0.5f};
    auto& sun = s.world.createObject("Sun").addComponent<Light>();
    sun.color = {1, 1, 1};
    sun.intensity = 0.25f;  // shining along +Z onto the faces that look at the camera

    auto& lit = s.box({-0.8f, 0, 5}, {1, 1, 1});
    auto& textured = s.box({0.8f, 0, 5}, {1, 1, 1});
    textured.material().setMainTexture(Texture::solid({0, 1, 0}));
    textured.material().shading = Shading::Unlit;
    auto& far = s.box({0, 0, 60}, {1, 0, 0});
    // Scaled to 6 m, its front face is at 57 m, past the fog's end at 40 m. The two near boxes
    // have theirs at 4.5 m, before the fog starts, and leave a gap in the middle through which
    // this one is seen.
    far.transform().setLocalScale(Vec3(6));
    s.yellowFog();
    (void)lit;

    const PixelImage img = s.draw(*renderer);
    // Projects x = -0.8 at depth 5 to a picture fraction: 0.5774 is the tangent of half the 60
    // degree view, 0.5625 is 180 / 320, and halving turns the -1 to 1 range into a share of the
    // width. The result is about 0.254. The expected grey is ambient 0.5 plus light 0.25.
    expectColour(sample(img, 0.5f - 0.8f / 5 / 0.5774f / 0.5625f / 2, 0.5f), {0.75f, 0.75f, 0.75f}, 3,
                 "ambient plus light");
    expectColour(sample(img, 0.5f + 0.8f / 5 / 0.5774f / 0.5625f / 2, 0.5f), {0, 1, 0}, 3, "unlit, green texture");
    expectColour(sample(img, 0.5f, 0.5f), {1, 1, 0}, 3, "far box fully fogged");
}

TEST(SceneRenderer, FogFollowsTheDistanceOfEachPixelNotOfTheCorners) {
    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    s.yellowFog();
    // A floor whose corners all lie far past the fog's end, right under the camera.
    auto& floor = s.box({0, -1.05f, 0}, {1, 0, 0});
    // The top face lies 1 m below the camera, at -1.05 + 0.05, and the corners are about 283 m
    // away. Fog interpolated from the corners would turn the whole floor yellow.
    floor.shape.size = {400, 0.1f, 400};
    floor.material().shading = Shading::Unlit;
    const PixelImage img = s.draw(*renderer);
    expectColour(sample(img, 0.5f, 0.02f), {1, 0, 0}, 3, "the floor two metres below the camera");
    // Just below the horizon the view ray meets the floor about 79 m out, well past the fog's end.
    expectColour(sample(img, 0.5f, 0.49f), {1, 1, 0}, 3, "the floor near the horizon");
}

// A box small against its distance takes its fog at the vertices, a large one
// at each pixel; both must show the fog of the face's own distance.
TEST(SceneRenderer, SmallAndLargeShapesTakeTheSameFogAtTheSameDistance) {
    SL_REQUIRE_RENDERER(renderer);
    struct Case {
        float scale, centre;  // metres; the front face is at 24.5 m either way
        const char* what;
    };
    // Front faces: 25 - 0.5 and 29 - 4.5, both 24.5 m.
    const Case cases[] = {{1, 25, "small box (fog per vertex)"}, {9, 29, "large box (fog per pixel)"}};
    for (const Case& c : cases) {
        Fixture s(*renderer);
        s.yellowFog();
        auto& box = s.box({0, 0, c.centre}, {1, 0, 0});
        box.transform().setLocalScale(Vec3(c.scale));
        box.material().shading = Shading::Unlit;
        // 15.5 / 30 is about 0.517, so the fog adds about 0.483 of green, or 123.
        const float seen = (40 - 24.5f) / 30;  // share of the box's own colour
        expectColour(sample(s.draw(*renderer), 0.5f, 0.5f), {1, 1 - seen, 0}, 3, c.what);
    }
}

TEST(SceneRenderer, TransparentBoxBlendsOverWhatIsBehind) {
    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    s.box({0, 0, 8}, {1, 0, 0});
    // The fourth component is alpha: half blue plus half of the red behind it.
    s.box({0, 0, 4}, {0, 0, 1, 0.5f});
    const PixelImage img = s.draw(*renderer);
    expectColour(sample(img, 0.5f, 0.5f), {0.5f, 0, 0.5f}, 4, "blue glass over red");
}

TEST(SceneRenderer, InsideOfABoxIsNotDrawn) {
    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    s.box({0, 0, 0}, {1, 0, 0}).shape.size = Vec3(4);  // the camera stands inside it
    const PixelImage img = s.draw(*renderer);
    expectColour(sample(img, 0.02f, 0.5f), math::lerp(kSkyBottom, kSkyTop, 0.5f), 4, "sky through the back faces");
}

TEST(SceneRenderer, ParticlesFaceTheCamera) {
    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    s.camera.transform().setEulerAngles({0, 90, 0});  // looking along +X
    RenderFrame frame = buildRenderFrame(s.world);
    // The particle goes straight into the frame, which is why this test renders it itself instead
    // of calling draw(), which would build a new one.
    frame.particles.push_back({{5, 0, 0}, 2, {1, 0.5f, 0, 1}});
    frame.particleTexture = Texture::solid(Color::white());
    renderer->render(frame);
    const PixelImage img = renderer->readPixels();
    expectColour(sample(img, 0.5f, 0.5f), {1, 0.5f, 0}, 3, "particle centre");
    EXPECT_EQ(renderer->stats().particlesDrawn, 1);
}

TEST(SceneRenderer, BoxesOfDifferentSizesShareOneInstancedDraw) {
    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    auto shared = Material::create("Track", {1, 1, 1});
    for (int i = 0; i < 20; ++i) {
        auto& b = s.box({static_cast<float>(i % 5) - 2, -2, 6 + static_cast<float>(i)}, {1, 1, 1});
        // Replaces the separate material box() gave each one; sharing a single material while the
        // sizes differ is what this test is about.
        b.setSharedMaterial(shared);
        b.shape.size = {0.5f + 0.1f * static_cast<float>(i), 0.2f, 1};
    }
    s.draw(*renderer);
    EXPECT_EQ(renderer->stats().meshesDrawn, 20);
    EXPECT_EQ(renderer->stats().drawCalls, 2);  // the sky and one batch
}

TEST(SceneRenderer, TextureChangesShowAfterApply) {
    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    auto& box = s.box({0, 0, 5}, {1, 1, 1});
    auto cover = Texture::solid({1, 0, 0});
    box.material().setMainTexture(cover);
    expectColour(sample(s.draw(*renderer), 0.5f, 0.5f), {1, 0, 0}, 3, "first upload");

    cover->setPixel(0, 0, {0, 0, 1});
    expectColour(sample(s.draw(*renderer), 0.5f, 0.5f), {1, 0, 0}, 3, "written, not applied");
    cover->apply();
    expectColour(sample(s.draw(*renderer), 0.5f, 0.5f), {0, 0, 1}, 3, "applied");
}

TEST(SceneRenderer, ARenderScaleDrawsTheSceneSmallerAndScalesItUp) {
    SL_REQUIRE_RENDERER(renderer);
    struct ScaleBack {
        // The destructor also runs when a failed ASSERT leaves the test early.
        Renderer* r;
        ~ScaleBack() { r->setRenderScale(1); }  // the other tests of this program draw at full size
    } scaleBack{renderer};
    renderer->setRenderScale(0.5f);
    EXPECT_EQ(renderer->sceneWidth(), 90);
    EXPECT_EQ(renderer->sceneHeight(), 160);

    Fixture s(*renderer);
    s.box({0, 0, 5}, {1, 0, 0});
    const PixelImage img = s.draw(*renderer);
    ASSERT_EQ(img.width, 180) << "the picture fills the drawable whatever the scale";
    ASSERT_EQ(img.height, 320);
    expectColour(sample(img, 0.5f, 0.5f), {1, 0, 0}, 3, "box centre");
    expectColour(sample(img, 0.5f, 1.0f), math::lerp(kSkyBottom, kSkyTop, 0.75f), 5, "sky at the top");
    expectColour(sample(img, 0.5f, 0.0f), math::lerp(kSkyBottom, kSkyTop, 0.25f), 5, "sky at the bottom");

    // Bounds: too small, not a number, above one.
    const std::pair<float, float> cases[] = {{0.1f, Renderer::kMinRenderScale}, {NAN, 1}, {2, 1}, {0.6f, 0.6f}};
    for (auto [asked, got] : cases) {
        // NAN falls back to full scale and 2 is held to 1, while 0.6 lies within the bounds and is
        // kept exactly.
        renderer->setRenderScale(asked);
        EXPECT_EQ(renderer->renderScale(), got) << asked;
    }
}

// The window's framebuffer has colour only: the scene's depth comes with the
// buffer it is drawn into, at full scale too. Near shapes are drawn first, so
// without depth the far one would paint over them.
TEST(SceneRenderer, NearShapesHideFarOnesAtEveryRenderScale) {
    SL_REQUIRE_RENDERER(renderer);
    struct ScaleBack {
        Renderer* r;
        ~ScaleBack() { r->setRenderScale(1); }
    } scaleBack{renderer};
    for (float scale : {1.0f, 0.5f}) {
        renderer->setRenderScale(scale);
        Fixture s(*renderer);
        s.box({0, 0, 4}, {1, 0, 0});
        // The wall's front face is at 11.5 m and fills the view, so it would cover the near box's
        // centre without a depth test.
        s.box({0, 0, 12}, {0, 1, 0}).transform().setLocalScale({20, 20, 1});
        const PixelImage img = s.draw(*renderer);
        const std::string at = "scale " + std::to_string(scale);
        expectColour(sample(img, 0.5f, 0.5f), {1, 0, 0}, 3, (at + ", near box").c_str());
        expectColour(sample(img, 0.05f, 0.5f), {0, 1, 0}, 3, (at + ", far wall beside it").c_str());
    }
}

TEST(SceneRenderer, MultisamplingBlendsTheEdgesOfAShapeWithWhatIsBehind) {
    SL_REQUIRE_RENDERER(renderer);
    struct Restore {
        Renderer* r;
        ~Restore() { r->setMultisampling(0); }
    } restore{renderer};
    // A black diamond on white: every pixel is one or the other unless an edge blends them.
    auto blendedPixels = [&](int samples) {
        renderer->setMultisampling(samples);
        Fixture s(*renderer);
        // With no sky material the white background colour is what surrounds the diamond.
        renderSettings(s.world).skyMaterial = nullptr;
        s.camera.backgroundColor = Color::white();
        MeshRenderer& diamond = s.box({0, 0, 5}, Color::black());
        diamond.transform().setEulerAngles({0, 0, 45});
        const PixelImage img = s.draw(*renderer);
        int blended = 0;
        // Black, white and their blends are all grey, so one channel is enough. The margins of 20
        // and 235 leave out nearly pure pixels.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.channel(x, y, 0) > 20 && img.channel(x, y, 0) < 235) ++blended;
        return blended;
    };
    // The calls run in this order, so the renderer is left at 4 samples for the check below.
    const int hard = blendedPixels(0), soft = blendedPixels(4);
    EXPECT_LT(hard, 10);
    EXPECT_GT(soft, 100) << "the diamond's edges run about 200 pixels";
    EXPECT_EQ(renderer->multisampling(), 4);
}

TEST(SceneRenderer, AParticleShareDrawsEvenlyThinnedParticles) {
    struct Row {
        std::size_t count;
        float share;
        std::vector<std::size_t> kept;
    };
    // The number kept is count times share rounded up: 3 at 0.5 keeps 2, and 1 at 0.25 keeps its
    // only particle. The indices are spread over the range rather than cut off at its end.
    const Row rows[] = {
        {6, 1.0f, {0, 1, 2, 3, 4, 5}}, {6, 0.5f, {0, 2, 4}},  {8, 0.75f, {0, 1, 2, 4, 5, 6}},
        {3, 0.5f, {0, 2}},             {4, 0.0f, {}},         {1, 0.25f, {0}},
    };
    // Needs no renderer, so it is checked before the test can be skipped.
    for (const Row& row : rows)
        EXPECT_EQ(SceneRenderer::keptParticles(row.count, row.share), row.kept) << row.count << " at " << row.share;

    SL_REQUIRE_RENDERER(renderer);
    Fixture s(*renderer);
    RenderFrame frame = buildRenderFrame(s.world);
    for (int i = 0; i < 10; ++i) frame.particles.push_back({{0.2f * static_cast<float>(i), 0, 5}, 0.1f, {1, 1, 1, 1}});
    renderer->applyQuality([] {
        QualitySettings low;
        low.setLevel(0);
        return low;
    }());
    // The same frame is drawn at both levels, so the change from 5 to 10 particles comes from the
    // quality setting alone.
    renderer->render(frame);
    EXPECT_EQ(renderer->stats().particlesDrawn, 5);
    renderer->applyQuality(QualitySettings{});  // the highest level: full size, every particle
    EXPECT_EQ(renderer->renderScale(), 1.0f);
    renderer->render(frame);
    EXPECT_EQ(renderer->stats().particlesDrawn, 10);
    renderer->setMultisampling(0);  // as the other tests of this program draw
}
