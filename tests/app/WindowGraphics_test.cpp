// A shipped level drawn the way the window draws it: not blank, the sky at
// the back and the road in front of the runner. Runs wherever an OpenGL 3.3
// context can be made (SDL's window-less driver in CI); skips, saying why,
// where none can.
#include <gtest/gtest.h>

#if SUGARLINE_HAS_RENDER
#include <set>

#include "app/GameSession.h"
#include "app/WindowGraphics.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"

// The GL driver keeps allocations past exit in libraries it unloads, which the
// leak checker then cannot name (so no suppression can match them); what the
// driver allocates while a test draws is not counted.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define SL_IGNORE_DRIVER_ALLOCATIONS __lsan::ScopedDisabler ignoreDriverAllocations_
#else
#define SL_IGNORE_DRIVER_ALLOCATIONS
#endif

namespace {

constexpr int kWidth = 360, kHeight = 640;

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 8; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace

TEST(WindowGraphics, AShippedLevelShowsTheSkyAndTheRoad) {
    game::GameData::ResetRunState();
    game::GameManager::ResetStatics();
    game::FixedTouchField::ResetStatics();
    app::Options o;
    o.headless = true;
    o.windowWidth = kWidth;
    o.windowHeight = kHeight;
    o.contentDir = SUGARLINE_CONTENT_DIR;
    app::GameSession session(o, SUGARLINE_CONTENT_DIR, std::make_unique<eng::MemoryPrefs>());
    eng::World& world = session.world();
    world.runFrames(30);  // the layout loads over a few frames

    SL_IGNORE_DRIVER_ALLOCATIONS;
    std::string error, warning;
    auto graphics = app::WindowGraphics::open(eng::hiddenWindowConfig(kWidth, kHeight), 1, error, warning);
    if (!graphics) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
    eng::Renderer& renderer = graphics->renderer();
    ASSERT_EQ(renderer.width(), kWidth) << "a high-density offscreen drawable; the test expects one pixel per point";

    ASSERT_TRUE(graphics->draw(world, graphics->geometry(static_cast<float>(kWidth) / kHeight), error)) << error;
    const eng::PixelImage shot = renderer.readPixels();
    // The same frame with nothing but the sky (its ramp, or the camera's
    // background where the scene sets none), to tell the sky's pixels apart.
    eng::RenderFrame skyOnly = eng::buildRenderFrame(world);
    ASSERT_TRUE(skyOnly.hasCamera);
    skyOnly.opaque.clear();
    skyOnly.transparent.clear();
    skyOnly.particles.clear();
    renderer.render(skyOnly);
    const eng::PixelImage sky = renderer.readPixels();

    std::set<std::uint32_t> colours;
    int skyPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            colours.insert(shot.at(x, y) & 0xf0f0f000);  // four bits a channel: shading noise aside
            if (near(shot.at(x, y), sky.at(x, y), 2)) ++skyPixels;
        }
    EXPECT_GT(colours.size(), 40u) << "the picture is nearly flat";
    EXPECT_GT(skyPixels, kWidth * kHeight / 50) << "hardly any sky shows";
    EXPECT_LT(skyPixels, kWidth * kHeight * 3 / 4) << "mostly sky: the level is missing";

    // The road a few metres ahead of the runner, across its width: drawn
    // (not sky) and as light as the road's pastel checks.
    const eng::Camera* camera = eng::Camera::main(world);
    const game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(camera && gm && gm->Player);
    const eng::Vec3 runner = gm->Player->transform().position();
    int roadPixels = 0;
    for (float across : {-1.5f, 0.0f, 1.5f}) {
        const eng::Vec3 vp = camera->worldToViewportPoint({across, 0, runner.z + 8});
        ASSERT_GT(vp.z, 0);
        const int x = static_cast<int>(vp.x * kWidth), y = static_cast<int>(vp.y * kHeight);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "the road ahead is off screen";
        const std::uint32_t p = shot.at(x, y);
        const bool light = shot.channel(x, y, 0) > 170 && shot.channel(x, y, 1) > 150 && shot.channel(x, y, 2) > 150;
        if (!near(p, sky.at(x, y), 8) && light) ++roadPixels;
    }
    EXPECT_GE(roadPixels, 2) << "the road ahead of the runner is not drawn";
}

TEST(WindowGraphics, AWindowOfAnotherShapeShowsThePictureBetweenBlackBars) {
    SL_IGNORE_DRIVER_ALLOCATIONS;
    std::string error, warning;
    auto graphics = app::WindowGraphics::open(eng::hiddenWindowConfig(400, 400), 1, error, warning);
    if (!graphics) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
    const app::WindowGeometry g = graphics->geometry(9.0f / 16.0f);
    ASSERT_EQ(g.box, (app::Letterbox{87, 0, 225, 400}));

    // A screen-filling red canvas on the game's 225x400 screen.
    eng::World world;
    world.addSystem<eng::Input>().setScreenSize(g.box.width, g.box.height);
    world.addSystem<eng::UiSystem>();
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& fill = world.createObject("Fill", &canvas.transform());
    auto& rect = fill.addComponent<eng::RectTransform>();
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    fill.addComponent<eng::Image>().color = {1, 0, 0, 1};
    world.step(1.0f / 60);

    struct Probe {
        int x, y;
        std::uint32_t rgba;
    };
    const Probe probes[] = {
        {10, 200, 0x000000ff}, {86, 10, 0x000000ff},   {312, 390, 0x000000ff}, {395, 200, 0x000000ff},  // bars
        {87, 0, 0xff0000ff},   {200, 200, 0xff0000ff}, {311, 399, 0xff0000ff},                          // picture
    };
    // Also with the scene drawn offscreen at half size, then into the letterbox's buffer.
    for (float scale : {1.0f, 0.5f}) {
        graphics->renderer().setRenderScale(scale);
        ASSERT_TRUE(graphics->draw(world, g, error)) << error;
        const eng::PixelImage shot = graphics->renderer().readPixels();
        for (const Probe& p : probes) EXPECT_EQ(shot.at(p.x, p.y), p.rgba) << p.x << "," << p.y << " at scale " << scale;
    }
}


TEST(WindowGraphics, TheUiStaysSharpOverAScaledScene) {
    SL_IGNORE_DRIVER_ALLOCATIONS;
    std::string error, warning;
    auto graphics = app::WindowGraphics::open(eng::hiddenWindowConfig(kWidth, kHeight), 0.5f, error, warning);
    if (!graphics) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
    ASSERT_EQ(graphics->renderer().sceneWidth(), kWidth / 2);

    // A red image over the left half of the screen, edge on a pixel boundary.
    eng::World world;
    world.addSystem<eng::Input>().setScreenSize(kWidth, kHeight);
    world.addSystem<eng::UiSystem>();
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& half = world.createObject("Half", &canvas.transform());
    auto& rect = half.addComponent<eng::RectTransform>();
    rect.setAnchors({0, 0}, {0.5f, 1});
    rect.setSizeDelta({0, 0});
    half.addComponent<eng::Image>().color = {1, 0, 0, 1};
    world.step(1.0f / 60);

    ASSERT_TRUE(graphics->draw(world, graphics->geometry(static_cast<float>(kWidth) / kHeight), error)) << error;
    const eng::PixelImage shot = graphics->renderer().readPixels();
    for (int y : {10, kHeight / 2, kHeight - 10}) {
        EXPECT_EQ(shot.at(kWidth / 2 - 1, y), 0xff0000ffu) << "last column of the image, row " << y;
        EXPECT_LT(shot.channel(kWidth / 2, y, 0), 200) << "first column past it, row " << y;
    }
}

#endif
