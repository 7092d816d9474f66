// The shipped hazard templates come alive wired: the hammer's animation strikes
// its pad and shows the crack, and the flame thrower's jets take turns.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/EngineSetup.h"
#include "game/GameModule.h"
#include "game/hazards/FlameThrower.h"
#include "game/hazards/Flames.h"
#include "game/hazards/Hammer.h"

namespace {

struct TemplateWorld : ::testing::Test {
    eng::World world;

    TemplateWorld() {
        // GoogleTest builds a new fixture for each test, but the component registry is one shared
        // instance; the static initializer runs the registration once per process, however many
        // worlds are made.
        static bool registered = [] {
            eng::registerEngineComponents(eng::ComponentRegistry::instance());
            game::registerGameComponents(eng::ComponentRegistry::instance());
            return true;
        }();
        (void)registered;
        eng::EngineSetup setup;
        setup.contentRoot = SUGARLINE_CONTENT_DIR;
        setup.device = eng::Device::profile("high");
        eng::installStandardSystems(world, setup);
        eng::materialLibrary(world).loadFile(std::string(SUGARLINE_CONTENT_DIR) + "/materials.json");
    }
    // Instantiates a template into this test's world. A failed load is recorded with the loader's
    // own error text, or with the path when there is none.
    eng::GameObject& place(const std::string& path) {
        eng::ContentResult r = eng::Resources::of(world).instantiate(path);
        if (!r) ADD_FAILURE() << (r.error ? r.error->text() : path);
        return *r.object;
    }
};

TEST_F(TemplateWorld, TheHammerComesDownOnItsPadAndCracksIt) {
    eng::GameObject& hammer = place("prefabs/hazards/Hammer.json");
    auto* h = hammer.getComponent<game::Hammer>();
    ASSERT_TRUE(h && h->crack && h->shine);
    eng::Transform* head = hammer.transform().find("Arm/Head");
    eng::Transform* pad = hammer.transform().find("Pad");
    ASSERT_TRUE(head && pad);
    bool cracked = false;
    // Starts above any height the head can have, so the first step replaces it and the minimum
    // comes from real positions.
    float lowest = 1e9f;
    for (int i = 0; i < 100; ++i) {  // one and a half swings
        world.step(1.0f / 60);
        cracked = cracked || h->crack->activeSelf();
        lowest = std::min(lowest, head->position().y);
        // Checked in each step in which the crack shows, not just the first, so the head has to
        // stay within 0.15 of the pad's x until the crack is hidden again.
        if (h->crack->activeSelf()) {
            EXPECT_NEAR(head->position().x, pad->position().x, 0.15f) << "the head is over the pad at impact";
        }
    }
    EXPECT_TRUE(cracked);
    EXPECT_LT(lowest, 1.0f) << "the head comes down to the pad";
}

TEST_F(TemplateWorld, TheFlameThrowersJetsTakeTurns) {
    eng::GameObject& machine = place("prefabs/hazards/FlameThrower.json");
    auto* thrower = machine.getComponent<game::FlameThrower>();
    ASSERT_TRUE(thrower && thrower->leftFlame && thrower->middleFlame && thrower->rightFlame);
    // This time is fixed, so it must fall in a phase where the outer pair burns; a template with
    // other timings may need another value.
    world.runFor(1.5);
    EXPECT_TRUE(thrower->leftFlame->boxCollider->enabled() && thrower->rightFlame->boxCollider->enabled());
    EXPECT_FALSE(thrower->middleFlame->boxCollider->enabled());
    EXPECT_FALSE(thrower->middleFlame->flameBody->activeSelf());
    // One interval, read from the template itself, moves the machine exactly one turn on from the
    // moment checked above, so the colliders must have swapped roles.
    world.runFor(thrower->TimeBtwFlames);
    EXPECT_FALSE(thrower->leftFlame->boxCollider->enabled() || thrower->rightFlame->boxCollider->enabled());
    EXPECT_TRUE(thrower->middleFlame->boxCollider->enabled());
    EXPECT_TRUE(thrower->middleFlame->flameBody->activeSelf());
}

}  // namespace
