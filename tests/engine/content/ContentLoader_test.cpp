/*
 * Loads JSON content files into a world and checks the objects they produce, the references
 * between them and the errors for bad files. The first three tests read fixture files and follow
 * values from template to nested instance to clone, comparing addresses to prove which object a
 * reference reaches. The last test runs a table of small broken files, each written to a scratch
 * content root and loaded as main.json. It checks the file, pointer, message and line of the
 * error, then counts the world's objects to show that a failed load leaves none behind.
 */
#include "engine/content/ContentLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ContentDir.h"
#include "TestComponents.h"
#include "engine/content/Resources.h"

using namespace eng;
using test::AllKinds;
using test::Box;
using test::Holder;
using test::Tint;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(SUGARLINE_TEST_FIXTURES) / "content";

// Gives each test a new world with the resources that belong to it, so templates cached by one
// test are not seen by the next. The test component types are registered first because the files
// refer to them by name.
class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { test::registerTestComponents(); }
    World world;
    Resources& resources = Resources::of(world);
};

// The tolerance absorbs rounding from rotations: the cosine of 90 degrees in floats is a tiny
// number, not exactly 0, so an exact comparison of a turned vector could fail.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

// The root carries two AllKinds components. The first checks values read from the file for the
// field kinds, including records, arrays and references. The second checks the short spellings and
// the defaults that remain when a field is left out.
TEST_F(ContentLoaderTest, ReadsEveryFieldKind) {
    resources.setContentRoot(kFixtures);
    ContentResult loaded = resources.loadTemplate("everything.json");
    ASSERT_TRUE(loaded) << loaded.error->text();
    GameObject& root = *loaded.object;
    auto kinds = root.getComponents<AllKinds>();
    // Has to stop the test on a mismatch, since both elements are dereferenced below.
    ASSERT_EQ(kinds.size(), 2u);
    const AllKinds& a = *kinds[0];
    EXPECT_EQ(a.count, 7);
    EXPECT_FLOAT_EQ(a.speed, 2.5f);
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.label, "tiered");
    EXPECT_EQ(a.v2, Vec2(1, 2));
    EXPECT_EQ(a.v3, Vec3(1, 2, 3));
    EXPECT_EQ(a.v4, Vec4(1, 2, 3, 4));
    expectNear(a.turn * Vec3(0, 0, 1), Vec3(1, 0, 0));  // Euler (0, 90, 0) turns +Z onto +X
    EXPECT_NEAR(a.tint.r, 1, 1e-6);
    // A byte channel is divided by 255, not 256: 128 gives about 0.50196, and the tolerance of
    // 1e-6 is tight enough to tell that from 0.5.
    EXPECT_NEAR(a.tint.g, 128 / 255.0, 1e-6);
    EXPECT_NEAR(a.tint.b, 0, 1e-6);
    EXPECT_NEAR(a.tint.a, 128 / 255.0, 1e-6);
    ASSERT_EQ(a.curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(a.curve.keys()[0].outTangent, 1);
    // Compared for equality because a tolerance check is built on a difference, and infinity minus
    // infinity is NaN.
    EXPECT_EQ(a.curve.keys()[1].inTangent, std::numeric_limits<float>::infinity());
    EXPECT_EQ(a.sky.mode(), GradientMode::Fixed);
    ASSERT_EQ(a.sky.colorKeys().size(), 2u);
    EXPECT_EQ(a.sky.colorKeys()[1].color.r, 1);
    EXPECT_NEAR(a.sky.alphaKeys()[1].alpha, 0.5f, 1e-6);
    EXPECT_EQ(a.flavor, test::Flavor::Chocolate);
    EXPECT_EQ(a.numbers, (std::vector<int>{4, 5, 6}));
    // std::vector<bool> hands out proxy objects instead of bool references, so code that fills an
    // array through element references does not work for it. That makes it worth checking apart
    // from the int array.
    EXPECT_EQ(a.switches, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(a.tiers.size(), 2u);
    EXPECT_EQ(a.tiers[0].label, "bottom");
    EXPECT_FLOAT_EQ(a.tiers[0].height, 2);
    GameObject& spot = root.transform().child(0)->gameObject();
    // The address is compared, so the anchor must be this very child's Transform and not one with
    // equal values.
    EXPECT_EQ(a.tiers[0].anchor.get(), &spot.transform());
    EXPECT_FLOAT_EQ(a.tiers[1].height, 1) << "a missing field keeps its default";
    EXPECT_EQ(a.top.label, "crown");
    EXPECT_EQ(a.top.anchor.get(), &root.transform());
    // This is the object that tiers[0].anchor points to, so the test also shows that a reference
    // to an inactive object still resolves.
    EXPECT_FALSE(spot.activeSelf());

    const AllKinds& b = *kinds[1];
    EXPECT_EQ(b.flavor, test::Flavor::Lemon) << "enums also take their number";
    EXPECT_EQ(b.count, 3) << "missing fields keep the component's defaults";
    EXPECT_EQ(b.label, "default");
    EXPECT_FLOAT_EQ(b.curve.evaluate(1), 3);
    EXPECT_FLOAT_EQ(b.curve.keys()[0].outTangent, 0) << "[t, v] keys have flat tangents";
    EXPECT_EQ(b.tint, Color(0.5f, 0.25f, 1, 1)) << "three channels mean opaque";
}

// The gate contains an instance of the cake template. The instance is checked with its overrides
// applied, then the cached cake is read to see that it kept its own values, and last come the
// references that cross between the gate and the nested cake.
TEST_F(ContentLoaderTest, NestedTemplateTakesOverridesWithoutChangingTheTemplate) {
    resources.setContentRoot(kFixtures);
    ContentResult gate = resources.loadTemplate("gate.json");
    ASSERT_TRUE(gate) << gate.error->text();
    GameObject& root = *gate.object;
    EXPECT_TRUE(root.isTemplate());
    EXPECT_EQ(root.tag, "Gate");
    EXPECT_EQ(root.layer, 3);
    expectNear(root.transform().localPosition(), Vec3(0, 0, 5));
    expectNear(root.transform().localScale(), Vec3(1, 2, 1));
    // Turning +Z onto +X is the same quarter turn about Y as in the field test, here read from the
    // object's own transform.
    expectNear(root.transform().forward(), Vec3(1, 0, 0));

    Transform* cake = root.transform().find("Cake1");
    ASSERT_NE(cake, nullptr);
    expectNear(cake->localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(cake->gameObject().tag, "Cake") << "the template's own values stay where not overridden";
    // One half of a pair: the cached cake must still have isTrigger false further down. The red
    // Tint on Body is paired with white in the same way. Without both halves, an override written
    // into the shared template would go unnoticed.
    EXPECT_TRUE(cake->gameObject().getComponent<Box>()->isTrigger);
    GameObject& body = cake->find("Body")->gameObject();
    EXPECT_EQ(body.tag, "Frosted");
    EXPECT_EQ(body.getComponent<Tint>()->color, Color(1, 0, 0, 1));
    expectNear(body.transform().localPosition(), Vec3(0, 0.25f, 0));
    EXPECT_FALSE(root.transform().find("Arm/Hand")->gameObject().getComponent<Box>()->enabled());

    // The cached cake template itself is untouched by the instance's overrides.
    GameObject* cakeTemplate = resources.loadTemplate("prefabs/cake.json").object;
    // The test reads through this pointer next, and also uses it as the expected target of Prefab,
    // so a null has to end the test here.
    ASSERT_NE(cakeTemplate, nullptr);
    EXPECT_EQ(cakeTemplate->transform().find("Body")->gameObject().getComponent<Tint>()->color, Color::white());
    EXPECT_FALSE(cakeTemplate->getComponent<Box>()->isTrigger);

    // References: paths from the file's root, typed by the field or by ":Type".
    const Holder& h = *root.getComponent<Holder>();
    GameObject& hand = root.transform().find("Arm/Hand")->gameObject();
    EXPECT_EQ(h.Target.get(), &hand);
    EXPECT_EQ(h.Other.get(), hand.getComponent<Box>());
    // A reference to a template must give the same object that loadTemplate returns. A second copy
    // built just for the reference would have equal contents but fail this check.
    EXPECT_EQ(h.Prefab.get(), cakeTemplate);
    // The target sits inside the nested cake, so a path written in the outer file can reach into
    // an instance. That needs the instance to be built before the outer file's references are
    // resolved.
    EXPECT_EQ(h.Any.get(), body.getComponent<Tint>());
    ASSERT_EQ(h.Points.size(), 3u);
    EXPECT_EQ(h.Points[1].get(), &hand.transform());
    EXPECT_EQ(h.Points[2].get(), &root.transform());
    // The nested instance's own internal references point into the instance.
    EXPECT_EQ(cake->gameObject().getComponent<Holder>()->Target.get(), &body);
}

// Copying an object has to sort its references: those to something within the copied tree move to
// the matching part of the copy, while those to something outside keep their target. Prefab is the
// outside case for a template, and Outsider for a live object.
TEST_F(ContentLoaderTest, ClonesPointInsideThemselvesAndKeepOutsideReferences) {
    resources.setContentRoot(kFixtures);
    GameObject& shelf = world.createObject("Shelf");
    // The first clone goes under a parent and the second has none, so the loop below covers both
    // placements.
    ContentResult first = resources.instantiate("gate.json", &shelf.transform());
    ContentResult second = resources.instantiate("gate.json");
    ASSERT_TRUE(first && second);
    // Asked for without the extension here and with .json in the test above. Both must equal
    // Prefab, so the two spellings have to lead to one cached template.
    GameObject* cakeTemplate = resources.loadTemplate("prefabs/cake").object;
    GameObject* gateTemplate = resources.loadTemplate("gate").object;

    for (GameObject* clone : {first.object, second.object}) {
        // The source is a template, but its copies must be live objects: the template mark is not
        // carried over, and they are active in the world.
        EXPECT_FALSE(clone->isTemplate());
        EXPECT_TRUE(clone->activeInHierarchy());
        const Holder& h = *clone->getComponent<Holder>();
        GameObject& hand = clone->transform().find("Arm/Hand")->gameObject();
        EXPECT_EQ(h.Target.get(), &hand) << "inside reference re-pointed at the clone";
        EXPECT_EQ(h.Other.get(), hand.getComponent<Box>());
        EXPECT_EQ(h.Points[2].get(), &clone->transform());
        EXPECT_EQ(h.Prefab.get(), cakeTemplate) << "outside reference (a template) kept";
    }
    EXPECT_EQ(first.object->transform().parent(), &shelf.transform());
    // Different addresses rule out a clone that still points at the template's own Hand, where a
    // change made through the clone would reach the shared template.
    EXPECT_NE(first.object->getComponent<Holder>()->Target.get(), gateTemplate->getComponent<Holder>()->Target.get());

    // A live object's outside reference survives a clone of that object.
    GameObject& outsider = world.createObject("Outsider");
    // Target pointed at the clone's own Hand until now. Moving it outside the tree means the next
    // copy has nothing of its own to match it with, so the pointer must pass through unchanged.
    first.object->getComponent<Holder>()->Target = &outsider;
    GameObject& third = world.instantiate(*first.object);
    EXPECT_EQ(third.getComponent<Holder>()->Target.get(), &outsider);
}

// --- Errors: one message naming file, line, pointer and what was expected ---

namespace {

// One broken file set and the error it must give. The file and pointer are compared exactly, the
// message just in part, so that its surrounding wording can change. The file is not main.json when
// the fault lies in a template that main.json includes.
struct ErrorRow {
    const char* what;
    std::map<std::string, std::string> files;  // main.json is loaded
    const char* file;                          // file the error names
    // A JSON pointer such as /components/0/size, with array positions counted from 0. It is empty
    // when the fault concerns the whole file or when the text could not be parsed, as there is
    // then no value to point at.
    std::string pointer;
    const char* message;  // substring
    int line;             // 0: not checked
};

const std::string kHolder = R"({"name": "Root",
 "children": [{"name": "Arm", "children": [{"name": "Hand", "components": [{"type": "Box"}]}]}],
 "components": [{"type": "Holder",
   )";

// Gives nested empty arrays, so a depth of 3 is [[[]]]. The row that uses it puts 100000 levels
// before the faulty layer, so finding that layer's line means getting past them without a
// recursion that would use up the stack. The error expected is the layer's, although the array is
// no valid reference either.
std::string deepArray(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Builds from the inside out, wrapping the text once per step: a depth of 1 gives {"children":
// [{}]}. The result holds depth + 1 objects, counting the root.
std::string deepChildren(int depth) {
    std::string text = "{}";
    for (int i = 0; i < depth; ++i) text = "{\"children\": [" + text + "]}";
    return text;
}

// The pointer to the object that many steps below the root: a depth of 2 gives
// /children/0/children/0. The nesting row has 300 steps but expects the error at 257, so an object
// 256 steps down is still accepted and the next one is the first refused.
std::string deepChildrenPointer(int depth) {
    std::string p;
    for (int i = 0; i < depth; ++i) p += "/children/0";
    return p;
}

// One row per case reads better than one field per line.
// clang-format off
const ErrorRow kErrorRows[] = {
    {"syntax", {{"main.json", "{\"name\": \"A\",\n \"tag\": tru }"}}, "main.json", "", "syntax error while parsing value", 2},
    {"empty file", {{"main.json", " \n"}}, "main.json", "", "the file is empty", 1},
    {"top level not an object", {{"main.json", "[1, 2]"}}, "main.json", "", "expected an object", 1},
    {"unknown key on an object", {{"main.json", "{\n \"compnents\": []}"}}, "main.json", "/compnents",
     "unknown key 'compnents' on a scene object (did you mean 'components'?)", 2},
    {"name not a string", {{"main.json", "{\"name\": 5}"}}, "main.json", "/name", "expected a string, got 5", 1},
    {"layer out of range", {{"main.json", "{\"layer\": 40}"}}, "main.json", "/layer", "outside the range 0 to 31", 1},
    {"component without type", {{"main.json", "{\"components\": [\n {\"size\": [1, 1, 1]}]}"}}, "main.json",
     "/components/0", "needs \"type\"", 2},
    {"unknown component type", {{"main.json", "{\"components\": [\n {\"type\": \"Bx\"}]}"}}, "main.json",
     "/components/0/type", "unknown component type 'Bx' (did you mean 'Box'?)", 2},
    {"transform as a component", {{"main.json", "{\"components\": [{\"type\": \"Transform\"}]}"}}, "main.json",
     "/components/0/type", "the object's \"transform\" key", 1},
    {"unknown field", {{"main.json", "{\"components\": [{\"type\": \"Box\",\n\n \"sise\": [1, 1, 1]}]}"}}, "main.json",
     "/components/0/sise", "unknown field 'sise' on Box (did you mean 'size'?); its fields are isTrigger, size, center", 3},
    {"unknown transform field", {{"main.json", "{\"transform\": {\"postion\": [0, 0, 0]}}"}}, "main.json",
     "/transform/postion", "(did you mean 'position'?)", 1},
    {"vector of the wrong kind", {{"main.json", "{\"components\": [{\"type\": \"Box\", \"size\": \"big\"}]}"}},
     "main.json", "/components/0/size", "expected an array of 3 numbers, got the string \"big\"", 1},
    {"vector too short", {{"main.json", "{\"components\": [{\"type\": \"Box\", \"size\": [1, 2]}]}"}}, "main.json",
     "/components/0/size", "expected an array of 3 numbers, got an array of 2", 1},
    {"vector element not a number", {{"main.json", "{\"components\": [{\"type\": \"Box\", \"size\": [1, \"2\", 3]}]}"}},
     "main.json", "/components/0/size/1", "expected a number, got the string \"2\"", 1},
    {"bool given a number", {{"main.json", "{\"components\": [{\"type\": \"Box\", \"isTrigger\": 1}]}"}},
     "main.json", "/components/0/isTrigger", "expected true or false, got 1", 1},
    {"enabled not a bool", {{"main.json", "{\"components\": [{\"type\": \"Box\", \"enabled\": \"no\"}]}"}},
     "main.json", "/components/0/enabled", "expected true or false", 1},
    {"int above its range", {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"count\": 12}]}"}},
     "main.json", "/components/0/count", "12 is outside the range 0 to 9", 1},
    {"float below its range", {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"speed\": -0.5}]}"}},
     "main.json", "/components/0/speed", "-0.5 is outside the range 0 to 10", 1},
    {"int given a fraction", {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"count\": 2.5}]}"}},
     "main.json", "/components/0/count", "expected a whole number, got 2.5", 1},
    {"unknown enum name", {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"flavor\": \"Choco\"}]}"}},
     "main.json", "/components/0/flavor", "unknown value 'Choco'; expected one of Vanilla, Chocolate, Lemon", 1},
    {"enum number out of its values", {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"flavor\": 7}]}"}},
     "main.json", "/components/0/flavor", "7 is not a value of this field", 1},
    {"bad hex colour", {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"tint\": \"#12345\"}]}"}},
     "main.json", "/components/0/tint", "expected a colour", 1},
    {"curve key of one number", {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"curve\": [[0]]}]}"}},
     "main.json", "/components/0/curve/0", "expected a curve key", 1},
    {"gradient key misspelt",
     {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"sky\": {\"colours\": []}}]}"}}, "main.json",
     "/components/0/sky/colours", "unknown gradient key 'colours' (did you mean 'colors'?)", 1},
    {"gradient time past 1",
     {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"sky\": {\"alphas\": [[1.5, 1]]}}]}"}}, "main.json",
     "/components/0/sky/alphas/0/0", "runs from 0 to 1", 1},
    {"record field misspelt",
     {{"main.json", "{\"components\": [{\"type\": \"AllKinds\",\n \"top\": {\"lable\": \"x\"}}]}"}}, "main.json",
     "/components/0/top/lable", "unknown field 'lable' on 'top' (did you mean 'label'?)", 2},
    {"array element out of range",
     {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"tiers\": [{},\n {\"height\": 9}]}]}"}}, "main.json",
     "/components/0/tiers/1/height", "9 is outside the range 0 to 5", 2},
    {"array given an object", {{"main.json", "{\"components\": [{\"type\": \"AllKinds\", \"numbers\": {}}]}"}},
     "main.json", "/components/0/numbers", "expected an array, got an object", 1},
    {"dangling object path", {{"main.json", kHolder + "\"Target\": \"Arm/Hnd\"}]}"}}, "main.json",
     "/components/0/Target", "no object 'Hnd' under 'Arm' ('Arm' has children 'Hand')", 4},
    {"object lacks the field's component", {{"main.json", kHolder + "\"Other\": \"Arm\"}]}"}}, "main.json",
     "/components/0/Other", "'Arm' has no Box for this field to point at", 4},
    {"named component of the wrong type", {{"main.json", kHolder + "\"Other\": \"Arm/Hand:Transform\"}]}"}},
     "main.json", "/components/0/Other", "expected a reference to Box, but 'Arm/Hand:Transform' is a Transform", 4},
    {"named component missing", {{"main.json", kHolder + "\"Any\": \"Arm/Hand:Tint\"}]}"}}, "main.json",
     "/components/0/Any", "'Arm/Hand' has no Tint; it has Transform, Box", 4},
    {"reference of the wrong kind", {{"main.json", kHolder + "\"Target\": 5}]}"}}, "main.json",
     "/components/0/Target", "expected a reference", 4},
    {"reference in an array", {{"main.json", kHolder + "\"Points\": [\"Arm\", \"Leg\"]}]}"}}, "main.json",
     "/components/0/Points/1", "no object 'Leg' under the root", 4},
    {"missing nested template", {{"main.json", "{\"children\": [\n {\"template\": \"prefabs/nope.json\"}]}"}},
     "main.json", "/children/0/template", "no content file 'prefabs/nope.json'", 2},
    {"nested template escaping the root", {{"main.json", "{\"children\": [{\"template\": \"../outside.json\"}]}"}},
     "main.json", "/children/0/template", "climbs out of the content root", 1},
    {"template reference to a missing file", {{"main.json", kHolder + "\"Prefab\": {\"template\": \"gone\"}}]}"}},
     "main.json", "/components/0/Prefab/template", "no content file 'gone' (nor 'gone.json')", 4},
    {"overrides without a template", {{"main.json", "{\"overrides\": {}}"}}, "main.json", "/overrides",
     "has no \"template\"", 1},
    {"override path missing",
     {{"main.json", "{\"children\": [{\"template\": \"prefabs/cake.json\",\n \"overrides\": {\"Bdy:Tint\": {}}}]}"}},
     "main.json", "/children/0/overrides/Bdy:Tint", "no object 'Bdy' under the instance", 2},
    {"override field misspelt",
     {{"main.json", "{\"children\": [{\"template\": \"prefabs/cake.json\", \"overrides\": {\"Body:Tint\": {\"colour\": [1, 0, 0]}}}]}"}},
     "main.json", "/children/0/overrides/Body:Tint/colour", "unknown field 'colour' on Tint (did you mean 'color'?)", 1},
    {"persistent below the top", {{"main.json", "{\"children\": [{\"persistent\": true}]}"}}, "main.json",
     "/children/0/persistent", "only a scene's root objects can be persistent", 1},
    {"roots beside other keys", {{"main.json", "{\"roots\": [], \"name\": \"X\"}"}}, "main.json", "/name",
     "holds nothing else", 1},
    {"root path in a file with several roots",
     {{"main.json", "{\"roots\": [{\"components\": [{\"type\": \"Holder\", \"Target\": \".\"}]}]}"}}, "main.json",
     "/roots/0/components/0/Target", "several roots", 1},
    {"error inside a nested template",
     {{"main.json", "{\"children\": [{\"template\": \"b.json\"}]}"}, {"b.json", "{\n \"layer\": \"x\"}"}}, "b.json",
     "/layer", "expected a layer number from 0 to 31, got the string \"x\" (in 'b.json', included from main.json at /children/0/template)", 2},
    {"template cycle",
     {{"main.json", "{\"children\": [{\"template\": \"b.json\"}]}"}, {"b.json", "{\"children\": [\n {\"template\": \"main\"}]}"}},
     "b.json", "/children/0/template", "template cycle: main.json -> b.json -> main.json", 2},
    {"template naming itself", {{"main.json", kHolder + "\"Prefab\": {\"template\": \"main.json\"}}]}"}}, "main.json",
     "/components/0/Prefab/template", "template cycle: main.json -> main.json", 4},
    {"objects nested too deep", {{"main.json", deepChildren(300)}}, "main.json", deepChildrenPointer(257),
     "objects are nested more than 256 levels deep", 1},
    {"position past a very deep value",
     {{"main.json", "{\"components\": [{\"type\": \"Holder\", \"Target\": " + deepArray(100000) +
                        "}],\n \"children\": [{\"layer\": 99}]}"}},
     "main.json", "/children/0/layer", "layer 99 is outside the range", 2},
    {"position after a comment", {{"main.json", "// a gate\n/* two\n lines */ {\"layer\":\n -1}"}}, "main.json",
     "/layer", "layer -1", 4},
    {"a number beyond a double", {{"main.json", "{\"name\": \"Root\",\n \"layer\": 1e309}"}}, "main.json", "",
     "number overflow parsing '1e309'", 2},
    {"a number beyond a double in an included file",
     {{"main.json", R"({"children": [{"template": "big.json"}]})"}, {"big.json", "{\n\n \"layer\": -1e999}"}},
     "big.json", "", "number overflow", 3},
};
// clang-format on

}  // namespace

// Each row goes through the same cycle: empty the folder, write the files, drop the cached
// templates, load, check the error, drop the cache again and compare the object count. All rows
// share one world, so objects left by one of them would otherwise build up unseen.
TEST_F(ContentLoaderTest, BadFilesGiveOneMessageAndLeaveNothingBehind) {
    test::ContentDir dir;
    for (const ErrorRow& row : kErrorRows) {
        SCOPED_TRACE(row.what);
        // Emptied between rows so that a file of an earlier one, such as b.json, cannot be found
        // by a later row.
        std::filesystem::remove_all(dir.root());
        std::filesystem::create_directories(dir.root());
        // Present for each row because the override rows need a real template: the load has to get
        // past the include and reach Body and its Tint before the misspelt path or field can be
        // the fault. A row's own files are written afterwards.
        dir.write("prefabs/cake.json", R"({"name": "Cake", "components": [{"type": "Box"}],
                                          "children": [{"name": "Body", "components": [{"type": "Tint"}]}]})");
        dir.write(row.files);
        resources.setContentRoot(dir.root());
        // Taken after the root is set, which drops templates cached earlier, so that it matches
        // the state in which the second count is made.
        const std::size_t objectsBefore = world.objectCount();

        ContentResult r = resources.loadTemplate("main.json");
        // Ends the whole test, not just this row, because the checks below need an error to read.
        // They use EXPECT, so one run can show several mismatches in a row and still go on to the
        // next.
        ASSERT_FALSE(r);
        ASSERT_TRUE(r.error);
        const ContentError& e = *r.error;
        // Missing includes, template cycles and numbers too large for a double share this kind
        // with wrong fields, so the kind alone does not tell them apart.
        EXPECT_EQ(e.kind, ContentError::Kind::BadContent);
        EXPECT_EQ(e.file, row.file);
        EXPECT_EQ(e.pointer, row.pointer);
        EXPECT_NE(e.message.find(row.message), std::string::npos) << e.message;
        if (row.line) {
            EXPECT_EQ(e.line, row.line) << e.text();
        }
        EXPECT_NE(e.text().find(std::string(row.file) + ":"), std::string::npos) << e.text();
        // Asks about main.json even where the fault is in an included file: a file whose include
        // fails must not be cached either, or a later load would return an incomplete object.
        EXPECT_FALSE(resources.isLoaded("main.json"));

        // Only complete templates of other files may stay cached; dropping them
        // must bring the world back to where it was.
        resources.setContentRoot(dir.root());
        // In an override row the cake may be complete and cached, adding its two objects, Cake and
        // Body, until the cache is dropped. A count that is still higher means that parts of the
        // failed main.json were left in the world.
        EXPECT_EQ(world.objectCount(), objectsBefore) << "something built for the failed file survived";
    }
}
