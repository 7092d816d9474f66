/*
 * Checks that describe() turns a tree of objects into JSON that loads back to an equal tree. The
 * first test goes from file to template to JSON, writes that JSON out as a new file and loads it
 * again, then compares the two descriptions. The others cover references that lead out of the
 * described tree, and reflected fields whose names clash with the keys of a component entry.
 */
#include "engine/content/Describe.h"

#include <gtest/gtest.h>

#include "ContentDir.h"
#include "TestComponents.h"
#include "engine/content/Resources.h"

using namespace eng;

namespace {
const std::filesystem::path kFixtures = std::filesystem::path(SUGARLINE_TEST_FIXTURES) / "content";
}

TEST(Describe, LoadDescribeLoadGivesTheSameDescription) {
    test::registerTestComponents();
    test::ContentDir dir;
    // Copied rather than used in place, since the test writes its own files under again/ and paths
    // such as prefabs/cake.json must resolve from the same root in both loads.
    std::filesystem::copy(kFixtures, dir.root(), std::filesystem::copy_options::recursive);
    World world;
    Resources& resources = Resources::of(world);
    resources.setContentRoot(dir.root());

    for (const char* file : {"gate.json", "everything.json"}) {
        SCOPED_TRACE(file);
        ContentResult first = resources.loadTemplate(file);
        ASSERT_TRUE(first) << first.error->text();
        const nlohmann::json described = describe(*first.object);
        // The new path matters: templates are cached by path, so reloading the first one would
        // return the object already built.
        dir.write(std::string("again/") + file, described.dump(2));
        ContentResult second = resources.loadTemplate(std::string("again/") + file);
        ASSERT_TRUE(second) << second.error->text() << "\n" << described.dump(2);
        EXPECT_EQ(describe(*second.object), described);
    }

    // The description reads like the content it came from.
    const nlohmann::json gate = describe(*resources.loadTemplate("gate").object);
    const nlohmann::json& holder = gate["components"][1];
    EXPECT_EQ(holder["type"], "Holder");
    EXPECT_EQ(holder["Target"], "Arm/Hand");
    EXPECT_EQ(holder["Other"], "Arm/Hand") << "the field's own type picks the Box: no suffix needed";
    // A suffix after the colon names a component on the object, here Tint on Cake1/Body, where the
    // field's type does not settle it.
    EXPECT_EQ(holder["Any"], "Cake1/Body:Tint");
    EXPECT_EQ(holder["Prefab"], (nlohmann::json{{"template", "prefabs/cake.json"}}));
    EXPECT_EQ(holder["Points"], (nlohmann::json{"Arm", "Arm/Hand", "."}));
    // Compared exactly, so the angle has to come back as 90 and not as a near value such as
    // 89.99999.
    EXPECT_EQ(gate["transform"]["rotation"], (nlohmann::json{0.0, 90.0, 0.0}));
    EXPECT_EQ(gate["children"][0]["children"][0]["components"][0]["enabled"], false);
}

TEST(Describe, NamesReferencesOutsideTheTreeWithoutPretendingTheyLoad) {
    test::registerTestComponents();
    World world;
    GameObject& stage = world.createObject("Stage");
    GameObject& prop = world.createObject("Prop", &stage.transform());
    GameObject& actor = world.createObject("Actor");
    auto& holder = actor.addComponent<test::Holder>();
    // One field gets the object and the next its transform, yet both are described by the same
    // path, counted from the scene root.
    holder.Target = &prop;
    holder.Any = &prop.transform();
    const nlohmann::json d = describe(actor);
    EXPECT_EQ(d["components"][0]["Target"], (nlohmann::json{{"outside", "Stage/Prop"}}));
    EXPECT_EQ(d["components"][0]["Any"], (nlohmann::json{{"outside", "Stage/Prop"}}));
    EXPECT_TRUE(d["components"][0]["Other"].is_null());
}

TEST(Describe, ReservedKeysStayTheEntrysOwnWhenFieldsShareTheirNames) {
    // A component may reflect fields named "type" or "enabled" (state that
    // content never sets): the entry's own keys win when loading and describing.
    test::registerTestComponents();
    test::ContentDir dir;
    dir.write("shadowed.json", R"({"components": [{"type": "Shadowed", "enabled": false, "count": 4}]})");
    World world;
    Resources& resources = Resources::of(world);
    resources.setContentRoot(dir.root());
    ContentResult first = resources.loadTemplate("shadowed.json");
    ASSERT_TRUE(first) << first.error->text();
    auto* shadowed = first.object->getComponent<test::Shadowed>();
    ASSERT_TRUE(shadowed);
    // The entry's "type" is the string naming the component, and it must not reach the number
    // field of that name.
    EXPECT_EQ(shadowed->type, 0);
    EXPECT_FALSE(shadowed->enabled);
    // The qualified call is needed because the field named enabled hides the base class member.
    EXPECT_FALSE(shadowed->Component::enabled()) << "\"enabled\" switches the component";
    EXPECT_EQ(shadowed->count, 4);

    // A value other than the 0 it loaded with, so a field that wrongly replaced the component's
    // name in the description would show.
    shadowed->type = 1;
    const nlohmann::json described = describe(*first.object);
    EXPECT_EQ(described["components"][0]["type"], "Shadowed");
    EXPECT_EQ(described["components"][0]["enabled"], false);
    dir.write("again.json", described.dump(2));
    ContentResult second = resources.loadTemplate("again.json");
    ASSERT_TRUE(second) << second.error->text() << "\n" << described.dump(2);
    EXPECT_EQ(second.object->getComponent<test::Shadowed>()->count, 4);
}
