// The shipped level list as a player meets it: a level written from the content
// guide alone plays to its end, and the remote difficulty string changes what a
// level puts on the road.
#include <gtest/gtest.h>

// GCC 12 warns falsely inside nlohmann::json's object map when a test builds documents.
#pragma GCC diagnostic ignored "-Warray-bounds"

#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;
using nlohmann::json;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The text of the first fenced block after `heading` in the content guide.
std::string blockAfter(const std::string& guide, const std::string& heading) {
    const std::size_t at = guide.find(heading);
    if (at == std::string::npos) return "";
    const std::size_t open = guide.find("```", at);
    const std::size_t body = guide.find('\n', open) + 1;
    const std::size_t close = guide.find("```", body);
    return guide.substr(body, close - body);
}

TEST(Levels, ALevelWrittenFromTheContentGuidePlaysToTheCustomers) {
    TempData temp("handlevel");
    resetProcessState();
    const fs::path content = copyOfShippedContent(temp);
    const std::string guide = readAll(content / "README.md");
    const std::string layout = blockAfter(guide, "A worked example");
    const std::string entry = blockAfter(guide, "Then add the level");
    ASSERT_NE(layout.find("level L27"), std::string::npos) << "the guide's example level";
    std::ofstream(content / "levels/L27.level") << layout;
    json list = json::parse(readAll(content / "levels/levels.json"), nullptr, true, true);
    list["children"].push_back(json::parse(entry, nullptr, true, true));
    std::ofstream(content / "levels/levels.json") << list.dump(1);
    const int index = static_cast<int>(list["children"].size()) - 1;

    app::Options o = botOptions(temp.dir / "data");
    o.contentDir = content.string();
    o.level = index;
    o.levels = 1;
    o.quiet = true;
    o.reportFile = (temp.dir / "report.json").string();
    fs::create_directories(temp.dir / "data");
    const int status = app::run(o);
    eng::log::setMinimumLevel(eng::log::Level::Info);  // --quiet holds for the process
    ASSERT_EQ(status, 0);
    const json report = json::parse(readAll(o.reportFile));
    ASSERT_FALSE(report["levels"].empty());
    const json& first = report["levels"][0];
    EXPECT_EQ(first["levelIndex"], index);
    EXPECT_EQ(first["state"], "complete") << first.dump();
    EXPECT_GE(first["cakesDelivered"].get<int>(), 2) << "cakes joined, were decorated and reached the customers";
}

// The difficulty string's digit for a level decides how many optional walls it shows.
TEST(Levels, TheRemoteDifficultyStringMakesALevelHarderOrEasier) {
    struct Row {
        char digit;
        int wallsAtLeast, wallsAtMost;
    };
    const Row rows[] = {{'0', 0, 0}, {'9', 3, 100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("LvlDif all ") + row.digit);
        TempData temp("remotediff");
        resetProcessState();
        app::Options o = botOptions(temp.dir);
        o.autoplay = false;
        o.level = 25;  // L26, the last level, full of optional walls
        const std::string digits(26, row.digit);
        o.remote = {"LvlDif=" + digits};
        fs::create_directories(temp.dir);
        // A returning player: the string fetched in an earlier session is in the store
        // (a fetch of this session arrives after the scene has read it).
        eng::SqlitePrefs::openPrefs(temp.dir)->setString("LvlDif", digits);
        app::GameSession session(o, SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        int optionalWalls = 0, walls = 0;
        ASSERT_TRUE(runUntil(
            world,
            [&] {
                game::GameManager* gm = game::GameManager::Instance();
                game::LevelProperties* level = gm ? gm->CurrentLevel() : nullptr;
                if (!level || !level->layout()) return false;
                optionalWalls = walls = 0;
                for (auto* p : level->layout()->getComponentsInChildren<game::Pickable_Cup>(true))
                    if (p->PickType == game::PickableCupType::Hurdle && !p->isDefined) {
                        ++walls;
                        if (p->gameObject().activeInHierarchy()) ++optionalWalls;
                    }
                return true;
            },
            5));
        EXPECT_GE(walls, 6);
        EXPECT_GE(optionalWalls, row.wallsAtLeast);
        EXPECT_LE(optionalWalls, row.wallsAtMost);
    }
}

}  // namespace
