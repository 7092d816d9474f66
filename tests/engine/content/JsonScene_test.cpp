/*
 * Registers scenes backed by JSON files and follows them through loading, the first step and a
 * reload. The order of callbacks is read from the list LifeSpy keeps, and the objects are looked
 * up among the world's roots. The second test loads a file with a bad component and reads the
 * outcome from the log.
 */
#include "engine/content/JsonScene.h"

#include <gtest/gtest.h>

#include "ContentDir.h"
#include "TestComponents.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

using namespace eng;
using test::LifeSpy;
using V = std::vector<std::string>;

namespace {
const std::filesystem::path kFixtures = std::filesystem::path(SUGARLINE_TEST_FIXTURES) / "content";

// Gives the first root with that name, or null when there is none, so callers check the result
// before using it.
GameObject* rootNamed(World& world, const std::string& name) {
    for (GameObject* r : world.roots())
        if (r->name == name) return r;
    return nullptr;
}
}  // namespace

TEST(JsonScene, RootsAreCreatedBeforeAnyStartAndPersistentOnesOutliveReloads) {
    test::registerTestComponents();
    World world;
    Resources::of(world).setContentRoot(kFixtures);
    registerJsonScene(world, "Test", "scenes/two_roots.json");
    // The list is shared by all LifeSpy components, so entries from earlier tests have to go
    // first.
    LifeSpy::calls().clear();

    world.loadSceneNow("Test");
    // Loading alone wakes and enables both roots; their start calls appear only after the step
    // below.
    EXPECT_EQ(LifeSpy::calls(), (V{"Managers.awake", "Managers.onEnable", "Player.awake", "Player.onEnable"}));
    world.step(1.0f / 60);
    EXPECT_EQ(LifeSpy::calls(), (V{"Managers.awake", "Managers.onEnable", "Player.awake", "Player.onEnable",
                                   "Managers.start", "Player.start"}));

    GameObject* managers = rootNamed(world, "Managers");
    GameObject* player = rootNamed(world, "Player");
    ASSERT_TRUE(managers && player);
    EXPECT_EQ(world.roots().size(), 2u) << "the file's group object is not left in the scene";
    EXPECT_TRUE(managers->persistent());
    EXPECT_FALSE(player->persistent());
    // References between roots point at the scene's objects, not at the template.
    EXPECT_EQ(managers->getComponent<LifeSpy>()->Peer.get(), player);
    EXPECT_EQ(player->getComponent<LifeSpy>()->Peer.get(), managers);

    // A Ref tests false once its object is gone, which a plain pointer cannot tell, so these are
    // taken before the reload.
    Ref<GameObject> oldManagers = managers, oldPlayer = player;
    world.loadScene("Test");
    world.step(1.0f / 60);
    EXPECT_TRUE(oldManagers) << "persistent root kept through the reload";
    EXPECT_FALSE(oldPlayer) << "the rest of the scene is rebuilt";
    GameObject* newPlayer = rootNamed(world, "Player");
    ASSERT_NE(newPlayer, nullptr);
    EXPECT_NE(newPlayer, player);
}

TEST(JsonScene, ABrokenSceneFileIsReportedAndLeavesTheSceneEmpty) {
    test::registerTestComponents();
    test::ContentDir dir;
    dir.write("scenes/bad.json", "{\"roots\": [{\"components\": [{\"type\": \"Nope\"}]}]}");
    World world;
    Resources::of(world).setContentRoot(dir.root());
    registerJsonScene(world, "Bad", "scenes/bad");
    std::vector<std::string> errors;
    auto previous = log::setSink([&](log::Level level, std::string_view line) {
        if (level == log::Level::Error) errors.emplace_back(line);
    });
    world.loadSceneNow("Bad");
    // Put back before the assertions, since the sink writes to the local errors vector and a
    // failed ASSERT leaves the function at once.
    log::setSink(previous);
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(world.sceneName(), "Bad");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes/bad.json:1:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("/roots/0/components/0/type"), std::string::npos) << errors[0];
    world.step(1.0f / 60);  // the game goes on
}
