#include "game/camera/ClearView.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsModule.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/VirtualCamera.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A camera 5 behind and 2 above a runner, a wall between them, a crate beside
// the road and a cake of the stack also between them (its subtree is ignored).
struct Scene {
    eng::World world;
    game::ClearView* view = nullptr;
    eng::MeshRenderer* wall = nullptr;
    eng::MeshRenderer* crate = nullptr;
    eng::MeshRenderer* cake = nullptr;

    eng::MeshRenderer& box(const std::string& name, const eng::Vec3& at, const eng::Vec3& size,
                           eng::Transform* parent = nullptr) {
        auto& r = world.createObject(name, parent).addComponent<eng::MeshRenderer>();
        r.transform().setPosition(at);
        r.shape.size = size;
        return r;
    }

    Scene() {
        world.makeCurrent();
        eng::installGraphics(world);
        world.createObject("Main Camera").addComponent<eng::Camera>().gameObject().tag = "MainCamera";
        eng::GameObject& runner = world.createObject("Runner");
        box("Body", {0, 1, 0}, {1, 1, 1}, &runner.transform());
        eng::GameObject& cakes = world.createObject("CakeThings");
        cake = &box("Cake", {0, 1.5f, -1}, {0.5f, 0.5f, 0.5f}, &cakes.transform());
        wall = &box("Wall", {0, 2, -2.5f}, {4, 4, 0.2f});
        eng::MaterialPropertyBlock own;
        own.setFloat("_Glow", 2);  // a block of its own, which must come back
        wall->setPropertyBlock(own);
        crate = &box("Crate", {8, 1, -2.5f}, {1, 1, 1});

        eng::GameObject& rig = world.createObject("CakeCamera");
        rig.transform().setPosition({0, 3, -5});
        rig.addComponent<eng::VirtualCamera>().priority = 10;
        view = &rig.addComponent<game::ClearView>();
        view->Subject = &runner.transform();
        view->Ignore.emplace_back(&cakes.transform());
    }
};

TEST(ClearView, FadesWhatStandsBetweenTheLiveCameraAndTheRunnerAndPutsItBack) {
    Scene s;
    s.world.runFor(0.2f);
    EXPECT_NEAR(s.wall->drawColor().a, s.view->FadedAlpha, 1e-4f);
    EXPECT_EQ(s.crate->drawColor().a, 1) << "beside the sight lines";
    EXPECT_EQ(s.cake->drawColor().a, 1) << "the stack's cakes never fade";
    EXPECT_EQ(s.view->fadedCount(), 1u);

    s.wall->transform().setPosition({20, 2, -2.5f});  // out of the way
    s.world.runFor(0.2f);
    EXPECT_EQ(s.view->fadedCount(), 0u);
    eng::MaterialPropertyBlock back;
    s.wall->getPropertyBlock(back);
    EXPECT_EQ(back.getFloat("_Glow"), 2.0f) << "its own block is back";
    EXPECT_FALSE(back.color(eng::kColorProperty).has_value()) << "with no fade left in it";

    // Another camera takes over: nothing stays faded for a picture this rig does not make.
    s.wall->transform().setPosition({0, 2, -2.5f});
    s.world.runFor(0.2f);
    ASSERT_LT(s.wall->drawColor().a, 0.5f);
    eng::GameObject& other = s.world.createObject("CustomerCamera");
    other.addComponent<eng::VirtualCamera>().priority = 30;
    s.world.step(kFrame);
    s.world.step(kFrame);
    EXPECT_EQ(s.wall->drawColor().a, 1);
}

TEST(ClearView, GeometryAroundTheLensFadesEvenOffTheSightLines) {
    Scene s;
    s.wall->transform().setPosition({20, 2, -2.5f});
    s.crate->transform().setPosition({1.7f, 3, -5});  // 1.2 beside the lens, clear of every sight line
    s.world.runFor(0.2f);
    EXPECT_LT(s.crate->drawColor().a, 0.5f);
}

TEST(ClearView, GeometryThatComesOnInTheWayStartsFadedWhileGeometryMovedInEasesOut) {
    Scene s;
    s.wall->gameObject().setActive(false);
    s.crate->transform().setPosition({3, 1, -2.5f});  // drawn nearby, off the sight lines
    s.world.runFor(0.2f);
    ASSERT_EQ(s.view->fadedCount(), 0u);

    s.wall->gameObject().setActive(true);  // a flame bursting up in front of the runner
    s.crate->transform().setPosition({0, 1.5f, -1.5f});
    s.world.step(kFrame);
    EXPECT_NEAR(s.wall->drawColor().a, s.view->FadedAlpha, 1e-4f) << "no frame of it in the way";
    EXPECT_GT(s.crate->drawColor().a, 0.5f) << "it was in the picture: it fades over FadeSeconds";
    s.world.runFor(0.2f);
    EXPECT_NEAR(s.crate->drawColor().a, s.view->FadedAlpha, 1e-4f);
}

}  // namespace
