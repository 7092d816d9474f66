/*
 * Follows templates through Resources: loading at once or asynchronously, caching by path, cloning
 * into a world and freeing. Asynchronous requests are settled by stepping the world, so the tests
 * ask, step, and then read the result or error. Helper classes ask for loads from within a frame
 * or record logged errors. The fixture points at the shared fixture content, and tests that need
 * files of their own move the root to a scratch folder.
 */
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include "ContentDir.h"
#include "TestComponents.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(SUGARLINE_TEST_FIXTURES) / "content";

// Asks for a load in its first update and notes what the request says at each hook.
class AsyncProbe : public ComponentOf<AsyncProbe> {
public:
    std::shared_ptr<LoadRequest> request;
    std::vector<std::string> seen;
    void update() override {
        // Asks once only; later frames keep watching the same request.
        if (!request) {
            request = Resources::of(world()).loadAsync("prefabs/cake");
            seen.push_back("asked");
        }
        // Comes after the request is made, since note() reads through it.
        note("update");
    }
    void lateUpdate() override { note("late"); }

private:
    void note(const char* hook) {
        // Gives entries such as "1 update waiting", so one list shows both the frame and the hook
        // in which the request became done.
        seen.push_back(std::to_string(time().frameCount) + " " + hook + (request->isDone() ? " done" : " waiting"));
    }
};

// An engine system stepped before Resources that asks for a load at its frame start.
class AskingSystem : public WorldSystem {
public:
    std::shared_ptr<LoadRequest> request;
    void beginFrame(World& world) override {
        // Kept after the first frame, so the test watches a single request across both steps.
        if (!request) request = Resources::of(world).loadAsync("prefabs/cake");
    }
};

// Collects error lines while it lives and puts the earlier sink back when it goes. The sink holds
// a pointer to this object, so the recorder must stay where it was built.
class LogRecorder {
public:
    LogRecorder() {
        previous_ = log::setSink([this](log::Level level, std::string_view line) {
            if (level == log::Level::Error) errors.emplace_back(line);
        });
    }
    ~LogRecorder() { log::setSink(previous_); }
    std::vector<std::string> errors;

private:
    log::Sink previous_;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerTestComponents();
        resources.setContentRoot(kFixtures);
    }
    World world;
    // Must be declared after world, because members are built in order and this one is taken from
    // it.
    Resources& resources = Resources::of(world);
};

}  // namespace

TEST_F(ResourcesTest, AsyncLoadIsDoneOnALaterFrameNeverTheFrameItWasAskedIn) {
    GameObject& host = world.createObject("Host");
    auto& probe = host.addComponent<AsyncProbe>();
    world.step(1.0f / 60);
    world.step(1.0f / 60);
    // The request is made in the update of frame 1 and still waits in that frame's late update. It
    // is done by the time frame 2 reaches its update.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"asked", "1 update waiting", "1 late waiting", "2 update done",
                                                    "2 late done"}));
    ASSERT_NE(probe.request->result(), nullptr);
    EXPECT_TRUE(probe.request->result()->isTemplate());
    EXPECT_EQ(probe.request->result()->name, "Cake");
    EXPECT_EQ(probe.request->progress(), 1.0f);
    EXPECT_EQ(probe.request->error(), nullptr);

    // Asked between frames, or before the first: done at the next frame, even when cached.
    auto between = resources.loadAsync("prefabs/cake.json");
    // The cake template is already loaded by now, yet the request still waits for a step, so
    // callers see the same order whether or not the cache is warm.
    EXPECT_FALSE(between->isDone());
    EXPECT_EQ(between->progress(), 0.0f);
    EXPECT_EQ(between->result(), nullptr);
    world.step(1.0f / 60);
    EXPECT_TRUE(between->isDone());
    EXPECT_EQ(between->result(), probe.request->result());
    EXPECT_EQ(resources.pendingLoads(), 0u);
}

TEST(ResourcesAsync, ARequestMadeAtTheFrameStartWaitsForTheNextFrame) {
    test::registerTestComponents();
    World world;
    // Added before Resources is first reached in this world, so that its beginFrame runs earlier
    // and the request is already there when Resources begins the same frame. The fixture would not
    // do, as it creates Resources along with the world.
    auto& asking = world.addSystem<AskingSystem>();
    Resources::of(world).setContentRoot(kFixtures);
    world.step(1.0f / 60);
    ASSERT_TRUE(asking.request);
    EXPECT_FALSE(asking.request->isDone());
    world.step(1.0f / 60);
    EXPECT_TRUE(asking.request->isDone());
    EXPECT_NE(asking.request->result(), nullptr);
}

TEST_F(ResourcesTest, AsyncFailuresReportDoneWithAnErrorAndOnlyBrokenFilesAreLogged) {
    test::ContentDir dir;
    // The text stops after the colon, so the file exists but cannot be parsed.
    dir.write("broken.json", "{\"layer\": ");
    resources.setContentRoot(dir.root());
    LogRecorder log;
    auto missing = resources.loadAsync("levels/L4");
    auto broken = resources.loadAsync("broken");
    auto escaping = resources.loadAsync("../x.json");
    world.step(1.0f / 60);
    for (auto* r : {missing.get(), broken.get(), escaping.get()}) {
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), nullptr);
        // Stops here if there is no error, because the checks below read through it.
        ASSERT_NE(r->error(), nullptr);
    }
    EXPECT_EQ(missing->error()->kind, ContentError::Kind::MissingFile);
    EXPECT_EQ(escaping->error()->kind, ContentError::Kind::BadPath);
    EXPECT_EQ(broken->error()->file, "broken.json");
    EXPECT_EQ(broken->error()->line, 1);
    ASSERT_EQ(log.errors.size(), 2u) << "a path naming no file is quiet; broken and refused ones are logged";
    // The broken file was asked for before the escaping path, so its line comes first in the log.
    EXPECT_EQ(log.errors[0], broken->error()->text());
}

TEST_F(ResourcesTest, TemplatesAreCachedByPathWithOrWithoutExtensionAndNeverRun) {
    test::LifeSpy::calls().clear();
    test::ContentDir dir;
    dir.write("levels/L1.json", R"({"name": "L1", "components": [{"type": "LifeSpy"}]})");
    resources.setContentRoot(dir.root());

    ContentResult a = resources.loadTemplate("levels/L1.json");
    ContentResult b = resources.loadTemplate("levels/L1");
    ContentResult c = resources.loadTemplate("./levels//L1.json");
    ASSERT_TRUE(a && b && c);
    // The three spellings lead to the key levels/L1.json, so they share one object and the count
    // stays at 1.
    EXPECT_EQ(a.object, b.object);
    EXPECT_EQ(a.object, c.object);
    EXPECT_EQ(resources.loadedCount(), 1u);
    ASSERT_NE(resources.pathOf(*a.object), nullptr);
    EXPECT_EQ(*resources.pathOf(*a.object), "levels/L1.json");
    world.step(1.0f / 60);
    EXPECT_TRUE(test::LifeSpy::calls().empty()) << "templates get no callbacks";
    EXPECT_EQ(world.findObjectOfType<test::LifeSpy>(), nullptr);

    GameObject& level = world.createObject("Level");
    ContentResult clone = resources.instantiate("levels/L1", &level.transform());
    ASSERT_TRUE(clone);
    // The clone keeps the template's name, and it is woken and enabled within instantiate; start
    // waits for the next step.
    EXPECT_EQ(test::LifeSpy::calls(), (std::vector<std::string>{"L1.awake", "L1.onEnable"}));
    world.step(1.0f / 60);
    EXPECT_EQ(test::LifeSpy::calls().back(), "L1.start");

    // Templates outlive scene loads; clones do not.
    world.registerScene("Empty", [](World&) {});
    // Loading another scene removes the Level object, and the clone beneath it goes too.
    world.loadSceneNow("Empty");
    EXPECT_TRUE(resources.isLoaded("levels/L1"));
    EXPECT_NE(resources.loadTemplate("levels/L1").object, nullptr);
    EXPECT_EQ(world.findObjectOfType<test::LifeSpy>(), nullptr);
}

TEST_F(ResourcesTest, UnloadUnusedFreesTemplatesNothingPointsAt) {
    // gate.json names the cake template in a field; a clone of the gate keeps the
    // cake template in use but not the gate template.
    ContentResult gate = resources.instantiate("gate.json");
    ASSERT_TRUE(gate);
    auto held = resources.loadAsync("everything.json");
    // The step finishes the asynchronous load; before it the request has no result.
    world.step(1.0f / 60);
    ASSERT_TRUE(held->result());
    // The three are the gate, the cake it refers to, and everything.json.
    EXPECT_EQ(resources.loadedCount(), 3u);

    // Only the gate goes. Its clone is a separate object that does not hold on to the template it
    // came from, though its Prefab field still points at the cake.
    EXPECT_EQ(resources.unloadUnused(), 1u);
    EXPECT_FALSE(resources.isLoaded("gate.json"));
    EXPECT_TRUE(resources.isLoaded("prefabs/cake.json"));
    EXPECT_TRUE(resources.isLoaded("everything.json")) << "a held request keeps its template";
    EXPECT_NE(gate.object->getComponent<test::Holder>()->Prefab.get(), nullptr);

    // The clone and the request were the last users, so letting both go frees the cake and
    // everything.json, which makes 2.
    world.destroy(*gate.object);
    held.reset();
    world.step(1.0f / 60);
    EXPECT_EQ(resources.unloadUnused(), 2u);
    EXPECT_EQ(resources.loadedCount(), 0u);
    // Templates are made of objects in the world as well, so zero means that neither they nor the
    // clone left anything behind.
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_TRUE(resources.loadTemplate("gate").object) << "a freed template loads again on demand";
}
