// `--levels N` on the shipped game: the bot plays level after level from a fresh
// data folder and the report lists each attempt with what it brought.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/Options.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(LevelLog, LevelsInARowEachEndAtTheCustomersPayAndLoadTheNext) {
    TempData temp("levels");
    resetProcessState();
    app::Options o = botOptions(temp.dir);
    o.levels = 3;
    o.quiet = true;
    o.measureMemory = true;
    o.reportFile = (temp.dir / "report.json").string();
    fs::create_directories(temp.dir);
    const int status = app::run(o);
    eng::log::setMinimumLevel(eng::log::Level::Info);  // --quiet holds for the process
    ASSERT_EQ(status, 0);

    const nlohmann::json report = readJson(o.reportFile);
    ASSERT_TRUE(report.contains("levels"));
    const nlohmann::json& levels = report["levels"];
    ASSERT_GE(levels.size(), 3u) << levels.dump(1);
    int expectedLevel = 1, coins = 0;
    for (const nlohmann::json& l : levels) {
        SCOPED_TRACE(l.dump());
        // Each attempt either completes (and the next one is the next level) or
        // fails at the customers and retries the same level.
        ASSERT_TRUE(l["state"] == "complete" || l["state"] == "failed");
        EXPECT_EQ(l["level"], expectedLevel);
        EXPECT_GE(l["cakesDelivered"].get<int>(), 1);
        EXPECT_GT(l["seconds"].get<double>(), 10.0);
        EXPECT_GT(l["residentKB"].get<long>(), 0);  // --memory: measured as the attempt ended
        EXPECT_GE(l["peakResidentKB"].get<long>(), l["residentKB"].get<long>());
        if (l["state"] == "complete") {
            EXPECT_GT(l["coins"].get<int>(), 0);
            ++expectedLevel;
        }
        coins += l["coins"].get<int>() + l["menuCoins"].get<int>();
    }
    // The balance at the end is what the attempts brought, less what the menu spent, and it was saved.
    EXPECT_EQ(report["coins"].get<int>(), coins);
    EXPECT_EQ(report["visibleLevel"].get<int>(), expectedLevel);
    EXPECT_EQ(expectedLevel, 4) << "three levels completed";
}

TEST(LevelLog, TheRunStopsWithAFailingStatusWhenTheContentCannotBePlayed) {
    struct Row {
        const char* file;     // a file of a copy of the shipped content...
        bool broken;          // ... cut in half (else taken out)
        const char* named;    // what the first problem names
        const char* link = nullptr;  // a scene link that is then missing too
    };
    const Row rows[] = {{"levels/L1.level", false, "level 'L1': its layout cannot be played"},
                        {"levels/L1.level", true, "levels/L1.level:"},
                        {"prefabs/ending/CustomerEnding.json", false, "prefabs/ending/CustomerEnding.json",
                         "GameManager.customerEnding"},
                        {"prefabs/cake.json", true, "the cake template could not be loaded"},
                        {"materials.json", true, "materials.json"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + (row.broken ? " broken" : " missing"));
        TempData temp("broken");
        resetProcessState();
        const fs::path content = temp.dir / "content";
        fs::create_directories(temp.dir);
        fs::copy(SUGARLINE_CONTENT_DIR, content, fs::copy_options::recursive);
        if (row.broken) {
            std::ifstream in(content / row.file);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            std::ofstream(content / row.file, std::ios::trunc) << text.substr(0, text.size() / 2);
        } else {
            fs::remove(content / row.file);
        }
        app::Options o = botOptions(temp.dir / "data");
        o.contentDir = content.string();
        o.quiet = true;
        o.seconds = 30;
        const int status = app::run(o);
        eng::log::setMinimumLevel(eng::log::Level::Info);
        EXPECT_EQ(status, 1);
        ASSERT_FALSE(game::ContentProblems::all().empty());
        EXPECT_NE(game::ContentProblems::all().front().find(row.named), std::string::npos)
            << game::ContentProblems::all().front();
        if (row.link) {
            bool named = false;
            for (const std::string& p : game::ContentProblems::all()) named |= p.find(row.link) != std::string::npos;
            EXPECT_TRUE(named) << row.link;
        }
    }

}
