/*
 * Checks the level checker against the shipped content and against copies of it broken in one
 * place. The first test expects an empty problem list from the shipped folder. The second walks a
 * table: each row gets a fresh temporary copy, breaks it through the helpers, runs the checker on
 * it and looks for one problem with the expected file, pointer and message. Breaks made on the
 * JSON tree turn level L1 from its compact file into a JSON file, so those rows expect the problem
 * under the JSON name.
 */
#include "app/LevelCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "engine/content/CompactTree.h"
#include "engine/core/Json.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped content that a row breaks in one place.
struct BrokenContent {
    // The process id keeps test processes running side by side apart. Within one process the path
    // is the same for every instance, so only one may exist at a time.
    fs::path dir = fs::temp_directory_path() / ("sugarline-checklevels-" + std::to_string(::getpid()));
    BrokenContent() {
        // Clears what an earlier process with the same id may have left, so the copy starts from
        // shipped files only.
        fs::remove_all(dir);
        fs::copy(SUGARLINE_CONTENT_DIR, dir, fs::copy_options::recursive);
    }
    ~BrokenContent() { fs::remove_all(dir); }

    json read(const std::string& file) const {
        std::ifstream in(dir / file);
        std::stringstream ss;
        ss << in.rdbuf();
        // The last two arguments make bad JSON throw and let comments in the content files pass.
        return json::parse(ss.str(), nullptr, true, true);
    }
    void write(const std::string& file, const json& j) const { std::ofstream(dir / file) << j.dump(1); }
    // Level L1 as the tree its compact file stands for.
    json readLevel() const {
        std::ifstream in(dir / "levels/L1.level");
        std::stringstream ss;
        ss << in.rdbuf();
        return eng::CompactTree::read(ss.str()).document();
    }
    // Writes the edited L1 as levels/L1.json and points the level list at it.
    void writeLevel(const json& level) const {
        write("levels/L1.json", level);
        // The compact file goes and the first entry of the level list is pointed at the JSON file,
        // so the edited level is the one that gets checked.
        fs::remove(dir / "levels/L1.level");
        json list = read("levels/levels.json");
        list["children"][0]["components"][0]["Path"] = "levels/L1.json";
        write("levels/levels.json", list);
    }
    // Edits the Track children of level L1.
    void editTrack(const std::function<void(json&)>& edit) const {
        json level = readLevel();
        for (json& c : level["children"])
            if (c.value("name", "") == "Track") edit(c["children"]);
        writeLevel(level);
    }
};

json placed(const std::string& templ, const std::string& name, float x, float z) {
    return {{"template", templ}, {"name", name}, {"transform", {{"position", {x, 0, z}}}}};
}

struct BrokenRow {
    const char* what;
    std::function<void(const BrokenContent&)> breakIt;
    const char* file;      // where the problem is named
    // Rows that append a piece stop at "/children/3/children/", since the new index depends on how
    // many pieces the Track already has.
    const char* pointer;   // a part of the JSON pointer it names
    const char* message;   // a part of the message
};

TEST(LevelCheck, TheShippedContentHasNoProblem) {
    const auto problems = app::checkLevels(SUGARLINE_CONTENT_DIR);
    for (const auto& p : problems) ADD_FAILURE() << p.text();
    EXPECT_TRUE(problems.empty());
}

TEST(LevelCheck, EachBrokenFixtureIsNamedWithFileLineAndPointer) {
    const std::vector<BrokenRow> rows = {
        {"unknown template",
         [](const BrokenContent& c) {
             // Replaces the template in place, so the piece keeps index 1 and the row can name the
             // exact pointer.
             c.editTrack([](json& t) { t[1]["template"] = "prefabs/pickups/NoSuchGate.json"; });
         },
         "levels/L1.json", "/children/3/children/1", "NoSuchGate"},
        {"missing level file", [](const BrokenContent& c) { fs::remove(c.dir / "levels/L2.level"); },
         "levels/levels.json", "/children/1/components/0/Path", "no level file"},
        {"overlapping volumes",
         [](const BrokenContent& c) {
             c.editTrack([](json& t) { t.push_back(placed("prefabs/pickups/Bake_Good.json", "Extra", 1.1f, 24.3f)); });
         },
         "levels/L1.json", "/children/3/children/", "overlaps"},
        {"volume off the road",
         [](const BrokenContent& c) {
             c.editTrack([](json& t) { t.push_back(placed("prefabs/pickups/Cherry_Good.json", "Far", 6, 60)); });
         },
         "levels/L1.json", "/children/3/children/", "off the road"},
        {"loose cake with no fill and bake after it",
         [](const BrokenContent& c) {
             c.editTrack(
                 [](json& t) { t.push_back(placed("prefabs/pickups/IncreaseMold_Good.json", "Late", 0, 145)); });
         },
         "levels/L1.json", "/children/3/children/", "no fill and bake follow"},
        {"overlapping gate added by hand to the compact file",
         [](const BrokenContent& c) {
             // Same gate and position as the overlap row above, but appended as compact text. The
             // level stays a .level file, so the problem has to be named there.
             std::ofstream(c.dir / "levels/L1.level", std::ios::app) << "[Track]\nprefabs/pickups/Bake_Good  Extra  1.1 0 24.3\n";
         },
         "levels/L1.level", "/children/3/children/", "overlaps"},
        {"missing finish line",
         [](const BrokenContent& c) {
             json level = c.readLevel();
             auto& kids = level["children"];
             for (std::size_t i = 0; i < kids.size(); ++i)
                 if (kids[i].value("name", "") == "FinishLine") kids.erase(i);
             c.writeLevel(level);
         },
         "levels/L1.json", "", "no finish line"},
        {"missing ending", [](const BrokenContent& c) { fs::remove(c.dir / "prefabs/ending/CustomerEnding.json"); },
         "levels/levels.json", "/Ending", "ending"},
    };
    for (const BrokenRow& row : rows) {
        // Built inside the loop so breaks never add up; the destructor removes the copy before the
        // next row makes its own.
        BrokenContent content;
        row.breakIt(content);
        const auto problems = app::checkLevels(content.dir);
        bool named = false;
        // One problem has to match file, pointer and message together. It also needs a line above
        // 0, unless it has no pointer. Further problems caused by the same break are allowed.
        for (const auto& p : problems)
            if (p.file == row.file && p.pointer.find(row.pointer) != std::string::npos &&
                p.message.find(row.message) != std::string::npos && (p.line > 0 || p.pointer.empty()))
                named = true;
        std::string all;
        for (const auto& p : problems) all += "\n  " + p.text();
        EXPECT_TRUE(named) << row.what << ": got" << all;
    }
}

}  // namespace
