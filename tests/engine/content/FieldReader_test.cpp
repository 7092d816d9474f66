/*
 * Loads small JSON files through Resources and checks how numeric fields treat values at and
 * beyond their limits. The refused cases sit in a table: the loop writes a row to main.json, loads
 * it, and compares the error's pointer and message with the row. A second test loads tiny but
 * positive sizes, so the two together pin down where the lower limit lies.
 */
#include "engine/content/FieldReader.h"

#include <gtest/gtest.h>

#include "ContentDir.h"
#include "TestComponents.h"
#include "engine/content/Resources.h"

using namespace eng;

namespace {

// One file that must be refused, with the error it must give. The pointer is compared whole and
// the message only in part.
struct RangeRow {
    const char* what;
    std::string json;  // the file's root object
    // Leads to the offending element, not just its field: in a scale of [1, 0, 1] the bad value is
    // at index 1, hence /transform/scale/1.
    const char* pointer;
    const char* message;  // substring
};

// Wraps one component entry as a whole file, which is why the pointers of rows built with it begin
// with /components/0.
std::string component(const std::string& fields) { return R"({"components": [)" + fields + "]}"; }

// clang-format off
const RangeRow kOutOfRange[] = {
    {"zero scale", R"({"transform": {"scale": [1, 0, 1]}})", "/transform/scale/1", "'scale' takes components above 0, got 0"},
    {"negative scale", R"({"transform": {"scale": [-1, 1, 1]}})", "/transform/scale/0", "'scale' takes components above 0, got -1"},
    {"scale of a child", R"({"children": [{"transform": {"scale": [1, 1, -0.5]}}]})", "/children/0/transform/scale/2",
     "'scale' takes components above 0, got -0.5"},
    {"scale in an override", R"({"children": [{"template": "part.json", "overrides": {"Inner": {"transform": {"scale": [0, 0, 0]}}}}]})",
     "/children/0/overrides/Inner/transform/scale/0", "'scale' takes components above 0, got 0"},
    {"scale beyond a float", R"({"transform": {"scale": [1, 1e39, 1]}})", "/transform/scale/1", "expected a finite number, got 1e+39"},
    {"zero box size", component(R"({"type": "Box", "size": [2, 1, 0]})"), "/components/0/size/2", "'size' takes components above 0, got 0"},
    {"negative box size", component(R"({"type": "Box", "size": [-2, 1, 1]})"), "/components/0/size/0", "'size' takes components above 0, got -2"},
    {"zero radius", component(R"({"type": "Ball", "radius": 0})"), "/components/0/radius", "0 is outside the range above 0 up to 1e+06"},
    {"radius past its top", component(R"({"type": "Ball", "radius": 2e6})"), "/components/0/radius", "outside the range above 0 up to 1e+06"},
    {"colour beyond a float", component(R"({"type": "AllKinds", "tint": [1, -1e39, 0]})"), "/components/0/tint/1", "expected a finite number"},
    {"vector beyond a float", component(R"({"type": "AllKinds", "v3": [0, 0, 3.5e38]})"), "/components/0/v3/2", "expected a finite number"},
    {"Vec4 beyond a float", component(R"({"type": "AllKinds", "v4": [1e300, 0, 0, 0]})"), "/components/0/v4/0", "expected a finite number"},
    {"Euler angle beyond a float", component(R"({"type": "AllKinds", "turn": [0, -4e38, 0]})"), "/components/0/turn/1", "expected a finite number"},
};
// clang-format on

}  // namespace

TEST(FieldReaderRanges, ValuesOutsideTheirFieldAreRefusedNamingIt) {
    test::registerTestComponents();
    test::ContentDir dir;
    // Supplies the child that the override row names, so that row fails on its scale and not on an
    // unknown template.
    dir.write("part.json", R"({"children": [{"name": "Inner"}]})");
    World world;
    Resources& resources = Resources::of(world);
    // Values such as 1e39 and 3.5e38 are fine as doubles but pass the largest float, about 3.4e38,
    // so they are refused as not finite.
    for (const RangeRow& row : kOutOfRange) {
        SCOPED_TRACE(row.what);
        dir.write("main.json", row.json);
        resources.setContentRoot(dir.root());
        ContentResult r = resources.loadTemplate("main.json");
        // Stops the test if a row loads, because the lines below read through r.error.
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error->pointer, row.pointer);
        EXPECT_NE(r.error->message.find(row.message), std::string::npos) << r.error->message;
    }
}

TEST(FieldReaderRanges, SmallAndFlattenedButPositiveSizesLoad) {
    test::registerTestComponents();
    test::ContentDir dir;
    // Zero is shut out but nothing just above it is: a radius of 1e-4 loads here, while a radius
    // of 0 is refused in the table.
    dir.write("main.json", R"({"transform": {"scale": [0.001, 3, 1]},
        "components": [{"type": "Box", "size": [0.01, 50, 0.5]}, {"type": "Ball", "radius": 1e-4}]})");
    World world;
    Resources& resources = Resources::of(world);
    resources.setContentRoot(dir.root());
    ContentResult r = resources.loadTemplate("main.json");
    ASSERT_TRUE(r) << r.error->text();
    EXPECT_EQ(r.object->transform().localScale(), Vec3(0.001f, 3, 1));
    EXPECT_EQ(r.object->getComponent<test::Box>()->size, Vec3(0.01f, 50, 0.5f));
    EXPECT_FLOAT_EQ(r.object->getComponent<test::Ball>()->radius, 1e-4f);
}
