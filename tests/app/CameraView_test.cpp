// What the camera shows in the shipped game: the bot plays every shipped level,
// each on one of three phone and tablet shapes, and every few frames a
// geometric pass of our own looks through the main camera. While the cake
// camera is live (menu, run, walk to the customers) the runner is inside the
// view and no solid track geometry stands on a sight line from the camera to
// the runner's bounds or right in front of the lens; the road ahead of the
// front cake (of the runner on a side path), where the next choice comes from,
// is in view. Once the customer camera has taken over (where a level gets that
// far), the last customer is in view. The levels are split into a few tests by
// index, so they run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraBrain.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ShapeBounds.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/input/Input.h"
#include "game/cakes/CakeFollow.h"
#include "game/cakes/CupReference.h"
#include "game/camera/ClearView.h"
#include "game/ending/CakeDistribution.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/runner/PlayerMovement.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

struct Screen {
    int width, height;
    const char* name;
};
const Screen kScreens[] = {{1080, 1920, "9:16"}, {1080, 2340, "9:19.5"}, {1536, 2048, "3:4"}};

constexpr int kSampleEvery = 4;         // frames between two looks
constexpr int kShards = 6;              // the levels split into this many tests (level % kShards), run side by side
constexpr float kLensClearance = 0.3f;  // solid geometry this close to the lens fills the screen
constexpr float kDecisionAhead = 10;    // the road this far ahead of the front cake must show, world units

bool inView(const eng::Camera& camera, const eng::Vec3& p) {
    const eng::Vec3 v = camera.worldToViewportPoint(p);
    return v.z > camera.nearClip && v.z < camera.farClip && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

struct Look {
    int frame = 0;
    std::string problem;  // empty: a good picture
};

// Solid renderers of the track (not the runner's, not the stack's cakes) as the camera sees them.
std::vector<eng::MeshRenderer*> solidTrackRenderers(eng::World& world, const eng::Transform& runner,
                                                    const game::CupReference& stack) {
    std::vector<eng::MeshRenderer*> out;
    for (eng::MeshRenderer* r : world.findObjectsOfType<eng::MeshRenderer>()) {
        const eng::Transform& t = r->transform();
        if (t.isChildOf(runner)) continue;
        if (stack.CakeThings && t.isChildOf(*stack.CakeThings)) continue;
        if (stack.MainCake && t.isChildOf(*stack.MainCake)) continue;  // handed over at the ending
        if (r->drawColor().a < 0.5f) continue;  // see-through: nothing hides behind it
        out.push_back(r);
    }
    return out;
}

std::string lookAtRun(eng::World& world, const game::CupReference& stack, const eng::Transform& runner) {
    const eng::Camera* camera = eng::Camera::main(world);
    if (!camera) return "no main camera";
    const eng::Vec3 eye = camera->transform().position();

    eng::Bounds body = eng::Bounds::empty();
    for (const eng::MeshRenderer* r : runner.gameObject().getComponentsInChildren<eng::MeshRenderer>())
        body = body.merged(eng::worldBounds(*r));
    const std::vector<eng::Vec3> points = game::ClearView::sightPoints(body);
    for (const eng::Vec3& p : points)
        if (!inView(*camera, p)) return "the runner leaves the picture";

    eng::Vec3 front = stack.MainCake ? stack.MainCake->position() : runner.position();
    if (!stack.AllObjsToFollow.empty())
        if (const game::CupProperties* cake = stack.AllObjsToFollow.back().get()) front = cake->transform().position();
    // On a side path the runner leaves the stack behind and leads the way itself.
    const float lead = std::max(front.z, runner.position().z);
    if (!inView(*camera, {0, 0, lead + kDecisionAhead})) return "the road ahead is out of view";

    // Only what reaches into the box round the lens and the sight lines can touch them.
    eng::Bounds reach{eye, eye};
    for (const eng::Vec3& p : points) reach = reach.merged({p, p});
    reach = reach.grown(kLensClearance);
    int blocked = 0;
    std::string blocker;
    for (eng::MeshRenderer* r : solidTrackRenderers(world, runner, stack)) {
        if (!eng::worldBounds(*r).overlaps(reach)) continue;
        const eng::Mat4 m = r->transform().localToWorldMatrix();
        if (eng::segmentHitsShape(eye, eye, m, r->shape, kLensClearance))
            return "'" + r->gameObject().name + "' fills the lens";
        for (const eng::Vec3& p : points)
            if (eng::segmentHitsShape(eye, p, m, r->shape)) {
                ++blocked;
                blocker = r->gameObject().name;
            }
    }
    if (blocked > 0)
        return std::to_string(blocked) + " sight lines to the runner blocked (last by '" + blocker + "')";
    return "";
}

}  // namespace

class CameraView : public testing::TestWithParam<int> {};

TEST_P(CameraView, TheRunnerStaysInSightOnEveryShippedLevelAndScreenShape) {
    const int shard = GetParam();
    TempData probe("camera-levels");
    resetProcessState();
    std::size_t levels = 0;
    {
        app::GameSession session(botOptions(probe.dir), SUGARLINE_CONTENT_DIR);
        ASSERT_NE(game::GameManager::Instance(), nullptr);
        levels = game::GameManager::Instance()->Levels.size();
    }
    ASSERT_GT(levels, 0u);

    int reactionsSeen = 0;  // levels whose customer camera was looked through
    for (std::size_t level = static_cast<std::size_t>(shard); level < levels; level += kShards) {
        const Screen& screen = kScreens[level % std::size(kScreens)];
        SCOPED_TRACE("level " + std::to_string(level + 1) + " at " + screen.name);
        TempData temp("camera-" + std::to_string(level));
        resetProcessState();
        app::Options options = botOptions(temp.dir);
        options.level = static_cast<int>(level);
        app::GameSession session(options, SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        world.system<eng::Input>()->setScreenSize(screen.width, screen.height);

        game::GameManager* gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        game::PlayerMovement* runner = gm->Player.get();
        ASSERT_NE(runner, nullptr);
        game::CupReference* stack = runner->CakeRef.get();
        ASSERT_NE(stack, nullptr);
        ASSERT_NE(stack->CakeCamera.get(), nullptr) << "the stack has its camera link";
        const eng::VirtualCamera* cakeCamera = stack->CakeCamera->getComponent<eng::VirtualCamera>();
        game::CustomerEndingRef* ending = gm->customerEnding.get();
        ASSERT_NE(ending, nullptr);
        const eng::VirtualCamera* customerCamera =
            ending->customerCamera ? ending->customerCamera->getComponent<eng::VirtualCamera>() : nullptr;
        ASSERT_NE(customerCamera, nullptr);
        const eng::Transform* customer = &ending->allRamps.back()->ramp.customer->transform();

        const auto& brain = eng::cameraBrain(world);
        const int loads = world.sceneLoads();
        std::vector<Look> bad;
        int runLooks = 0, customerLooks = 0, frame = 0;
        const bool ended = runUntil(world, [&] {
            if (world.sceneLoads() > loads) return true;  // the scene was left: its objects are gone
            if (++frame % kSampleEvery != 0) return false;
            const eng::VirtualCamera* live = brain.liveCamera();
            if (live == cakeCamera && !brain.blending()) {
                ++runLooks;
                if (std::string problem = lookAtRun(world, *stack, runner->transform()); !problem.empty())
                    bad.push_back({frame, problem});
            } else if (live == customerCamera && !brain.blending()) {
                ++customerLooks;
                if (!inView(*eng::Camera::main(world), customer->position() + eng::Vec3(0, 1, 0)))
                    bad.push_back({frame, "the last customer is out of view"});
            }
            // Two seconds of the reaction, or the level's end (some end before a reaction).
            return customerLooks >= 30 || game::GameData::IsLvlComplete;
        }, 180);
        EXPECT_TRUE(ended) << "the level ends";
        EXPECT_GT(runLooks, 100);
        reactionsSeen += customerLooks > 0;
        for (std::size_t i = 0; i < bad.size() && i < 5; ++i)
            ADD_FAILURE() << "frame " << bad[i].frame << ": " << bad[i].problem;
        EXPECT_TRUE(bad.empty()) << bad.size() << " bad pictures of " << runLooks + customerLooks;
    }
    EXPECT_GT(reactionsSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(CameraView, CameraView, testing::Range(0, kShards));
