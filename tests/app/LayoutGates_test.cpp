// The gate layout command on small content folders: the positions it writes,
// everything else in the file kept byte for byte, and files it refuses to touch.
#include "app/LayoutGates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "tests/app/AppScenario.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own for each test or table row, so a file written by one case can't
// affect the next.
struct LayoutFolder {
    apptest::TempData temp{"layout"};

    LayoutFolder() {
        // An ofstream doesn't create missing folders, so these must exist before the first write.
        fs::create_directories(temp.dir / "prefabs");
        fs::create_directories(temp.dir / "levels");
        // The tag stands in the template, so a level can place a gate by naming the template and
        // still have it count as one.
        write("prefabs/Gate.json", R"({"name": "Gate", "tag": "Gate",
            "components": [{"type": "BoxCollider", "isTrigger": true}],
            "children": [{"name": "Post", "transform": {"position": [0, 1, 0]}}]})");
        // A row inside a template: its gates are the template's own objects.
        write("prefabs/Row.json", R"({"name": "Row", "components": [{"type": "PositionObjects", "startPos": 5}],
            "children": [{"template": "prefabs/Gate.json", "name": "G"}]})");
    }
    fs::path path(const std::string& name) const { return temp.dir / name; }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // An empty object name asks for no particular row; a name restricts the command to the row so
    // called.
    app::LayoutOutcome layout(const std::string& name, const std::string& object = "") const {
        return app::layoutGates({path(name), {}, object});
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The gates cover three kinds of edit: A has a position to replace, B a transform without a
// position, C no transform at all. Sign sits between them to show that an object without the Gate
// tag is neither moved nor given a slot. End is the marker that "sp" names.
const char* kLevel = R"(// Level T: a row of three gates.
{
  "name": "T",
  "children": [
    {"name": "Row", "transform": {"position": [0, 0, 100]},
     "components": [{"type": "PositionObjects", "sp": "Row/End", "startPos": 20, "distance": 4}],
     "children": [
       /* a gate with a position */ {"template": "prefabs/Gate.json", "name": "A", "transform": {"position": [3, 0, 7]}},
       {"name": "Sign", "transform": {"position": [9, 9, 9]}},
       {"template": "prefabs/Gate.json", "name": "B", "transform": {"rotation": [0, 90, 0]}},
       {"template": "prefabs/Gate.json", "name": "C"},
       {"name": "End"}
     ]}
  ]
})";

}  // namespace

TEST(LayoutGates, WritesTheGatePositionsAndKeepsEveryOtherByte) {
    LayoutFolder folder;
    folder.write("levels/T.json", kLevel);
    const app::LayoutOutcome outcome = folder.layout("levels/T.json");
    ASSERT_TRUE(outcome.ok) << joined(outcome.messages);
    EXPECT_TRUE(outcome.written);

    const std::string text = folder.read("levels/T.json");
    // The last argument lets the parser accept the comments that the layout must keep; the false
    // before it turns a syntax error into a discarded value instead of an exception.
    const auto doc = nlohmann::json::parse(text, nullptr, false, true);
    ASSERT_FALSE(doc.is_discarded()) << text;
    const auto& row = doc["children"][0]["children"];
    // World z 20, 16, 12 under a row at z 100; the first gate goes to x 0, the others keep theirs.
    EXPECT_EQ(row[0]["transform"]["position"], nlohmann::json::parse("[0, 0, -80]"));
    EXPECT_EQ(row[2]["transform"]["position"], nlohmann::json::parse("[0, 0, -84]"));
    EXPECT_EQ(row[2]["transform"]["rotation"], nlohmann::json::parse("[0, 90, 0]"));
    EXPECT_EQ(row[3]["transform"]["position"], nlohmann::json::parse("[0, 0, -88]"));
    // The marker moves as well: world z 10, which is 2 past the last gate at 12, minus the row's
    // 100 gives -90.
    EXPECT_EQ(row[4]["transform"]["position"], nlohmann::json::parse("[0, 0, -90]"));
    EXPECT_EQ(row[1]["transform"]["position"], nlohmann::json::parse("[9, 9, 9]"));

    // Outside the edited positions the text is as it was.
    std::string expected = kLevel;
    // Changes the first match, so each searched text must be unique in the level. The assertion
    // leaves just this lambda, before a missing match could reach std::string::replace, which
    // would throw.
    auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace(R"("position": [3, 0, 7])", R"("position": [0, 0, -80])");
    // A missing position goes in as the first key of the existing transform, and a missing
    // transform, as for C and End, as the first key of the object.
    replace(R"({"rotation": [0, 90, 0]})", R"({"position": [0, 0, -84], "rotation": [0, 90, 0]})");
    replace(R"({"template": "prefabs/Gate.json", "name": "C"})",
            R"({"transform": {"position": [0, 0, -88]}, "template": "prefabs/Gate.json", "name": "C"})");
    replace(R"({"name": "End"})", R"({"transform": {"position": [0, 0, -90]}, "name": "End"})");
    EXPECT_EQ(text, expected);

    // A second run finds nothing to move and leaves the file alone.
    const app::LayoutOutcome again = folder.layout("levels/T.json");
    EXPECT_TRUE(again.ok);
    // Success and writing are reported apart: a layout that already fits is ok but not written.
    EXPECT_FALSE(again.written);
    EXPECT_EQ(folder.read("levels/T.json"), expected);
}

TEST(LayoutGates, RefusesWhatItCannotLayOutAndLeavesTheFileAsItWas) {
    struct Row {
        const char* what;
        std::string text;    // written to levels/X.json (none: no file)
        std::string object;  // --layout-object
        const char* said;    // part of the message
    };
    // The fourth row does hold PositionObjects, but on an object named X, while Row is asked for.
    // In the fifth the gates belong to prefabs/Row.json, so the level file has no gate entries of
    // its own to edit.
    const Row rows[] = {
        {"a syntax error", R"({"name": "X", "children": [)", "", "levels/X.json:1:"},
        {"an unknown template", R"({"name": "X", "children": [{"template": "prefabs/Nope.json"}]})", "", "Nope"},
        {"no row in the file", R"({"name": "X", "children": [{"name": "A", "tag": "Gate"}]})", "", "no object carries PositionObjects"},
        {"no row of that name", R"({"name": "X", "components": [{"type": "PositionObjects"}]})", "Row", "named 'Row'"},
        {"gates inside a nested template", R"({"name": "X", "children": [{"template": "prefabs/Row.json"}]})", "",
         "inside the template of 'Row'"},
        {"no file", "", "", "no such file"},
    };
    for (const Row& row : rows) {
        LayoutFolder folder;
        if (!row.text.empty()) folder.write("levels/X.json", row.text);
        const app::LayoutOutcome outcome = folder.layout("levels/X.json", row.object);
        EXPECT_FALSE(outcome.ok) << row.what;
        EXPECT_FALSE(outcome.written) << row.what;
        EXPECT_NE(joined(outcome.messages).find(row.said), std::string::npos) << row.what << ": " << joined(outcome.messages);
        if (!row.text.empty()) {
            EXPECT_EQ(folder.read("levels/X.json"), row.text) << row.what;
        }
        // Counts whatever is in the levels folder: one entry for the untouched input, none when
        // there was no input. A leftover beside it would raise the count.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path("levels"))) ++files;
        EXPECT_EQ(files, row.text.empty() ? 0u : 1u) << row.what << ": no temporary file is left";
    }
}

TEST(LayoutGates, ARowWithNoGateChildrenMovesNothing) {
    LayoutFolder folder;
    // The level's own tag overrides the template's Gate tag, so the row has no gates. Its marker M
    // then stays at [1, 2, 3], unlike End in the first test, and the outcome is still ok, with a
    // message, not a refusal.
    const std::string text = R"({"name": "X", "components": [{"type": "PositionObjects", "sp": "M"}],
        "children": [{"name": "M", "transform": {"position": [1, 2, 3]}}, {"template": "prefabs/Gate.json", "tag": "Untagged"}]})";
    folder.write("levels/X.json", text);
    const app::LayoutOutcome outcome = folder.layout("levels/X.json");
    EXPECT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.written);
    EXPECT_NE(joined(outcome.messages).find("no gate children"), std::string::npos) << joined(outcome.messages);
    EXPECT_EQ(folder.read("levels/X.json"), text);
}
