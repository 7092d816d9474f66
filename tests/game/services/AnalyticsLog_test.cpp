// GCC 12 reports a false out-of-bounds access inside the JSON library at -O2.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
#include "game/services/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Fakes.h"
#include "game/services/AnalyticsManager.h"

using game::AnalyticsLog;
using game::AnalyticsType;
using game::ProgressionStatus;
using nlohmann::json;

namespace {

// Parses each line on its own. A malformed line makes json::parse throw and so fails the test,
// while a file that cannot be opened gives an empty list.
std::vector<json> readLines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

}  // namespace

TEST(AnalyticsLog, AppendsOneJsonLinePerEventInOrder) {
    game::testing::TempDir dir("analytics-lines");
    // The log reads this clock through a reference, so moving it to 12.5 between the second and
    // third report stamps the first two events 0 and the last two 12.5.
    double now = 0;
    {
        // The inner block destroys the log before the file is read, so the test does not depend on
        // when lines are flushed. The service scope is declared after the log and therefore ends
        // first.
        AnalyticsLog log(dir.path(), [&] { return now; });
        game::ScopedService<game::AnalyticsService> installed(log);
        game::AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"LVL_1", "Start"});
        game::AnalyticsManager::ReportProgressionEvent(ProgressionStatus::Start, "LVL_1");
        now = 12.5;
        game::AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"LVL_1", "Fail", "Hurdle"});
        game::AnalyticsManager::ReportProgressionEvent(ProgressionStatus::Fail, "LVL_1");
        EXPECT_EQ(log.events().size(), 4u);
    }
    const auto lines = readLines(dir.path() / "analytics.jsonl");
    // A custom event is named by its parts joined with colons, while progression events share one
    // name and carry the level and status in their params. In these braces a list of pairs becomes
    // a JSON object and a list of plain strings an array.
    const std::vector<json> expected = {
        {{"seq", 1}, {"time", 0.0}, {"event", "LVL_1:Start"},
         {"params", {{"type", "GameData"}, {"parts", {"LVL_1", "Start"}}}}},
        {{"seq", 2}, {"time", 0.0}, {"event", "progression"},
         {"params", {{"status", "start"}, {"statusCode", 1}, {"progression", "LVL_1"}}}},
        {{"seq", 3}, {"time", 12.5}, {"event", "LVL_1:Fail:Hurdle"},
         {"params", {{"type", "GameData"}, {"parts", {"LVL_1", "Fail", "Hurdle"}}}}},
        {{"seq", 4}, {"time", 12.5}, {"event", "progression"},
         {"params", {{"status", "fail"}, {"statusCode", 3}, {"progression", "LVL_1"}}}},
    };
    EXPECT_EQ(lines, expected);
}

TEST(AnalyticsLog, ALaterRunAppendsToTheSameFile) {
    game::testing::TempDir dir("analytics-append");
    // Each pass builds and destroys its own log on one directory, so the second has to open a file
    // that already holds a line and keep it.
    for (int run = 0; run < 2; ++run) {
        AnalyticsLog log(dir.path(), [] { return 0.0; });
        log.ReportCustomEvent(AnalyticsType::Extras, {"RAM", "3_4"});
    }
    const auto lines = readLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "RAM:3_4");
    EXPECT_EQ(lines[1]["params"]["type"], "Extras");
}

TEST(AnalyticsLog, ATornLastLineIsClosedBeforeTheNextRunAppends) {
    game::testing::TempDir dir("analytics-torn");
    const auto file = dir.path() / "analytics.jsonl";
    std::filesystem::create_directories(dir.path());
    // The previous run was killed in the middle of writing its second event.
    std::ofstream(file) << R"({"seq":1,"time":0,"event":"A:B","params":{}})" << '\n' << R"({"seq":2,"ti)";
    {
        AnalyticsLog log(dir.path(), [] { return 0.0; });
        log.ReportCustomEvent(AnalyticsType::Extras, {"RAM", "3_4"});
    }
    // Read as raw text, since readLines() would throw on the fragment.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One whole event, the fragment and the new event. Without a line break added after the
    // fragment, the new event would be glued to it and there would be two lines, the second
    // unreadable.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"seq":2,"ti)") << "the fragment stays as it was, on its own line";
    EXPECT_EQ(json::parse(lines[2])["event"], "RAM:3_4");
}

TEST(AnalyticsLog, WithoutADataDirectoryNothingIsWrittenButEventsAreKept) {
    AnalyticsLog log({}, [] { return 1.0; });
    log.ReportCustomEvent(AnalyticsType::Extras, {"ABTest", "LocalDefault"});
    // An empty path stands for "no file", so callers can tell that nothing is being written.
    EXPECT_TRUE(log.file().empty());
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].toJson()["event"], "ABTest:LocalDefault");
}

TEST(AnalyticsLog, AnUnwritableDirectoryIsReportedAndEventsAreKept) {
    game::testing::TempDir dir("analytics-blocked");
    std::ofstream(dir.path() / "blocker") << "a file where the data directory should be";
    // Capturing starts before the log is built, so an error reported from its constructor is
    // caught too.
    game::testing::LogCapture captured;
    AnalyticsLog log(dir.path() / "blocker", [] { return 0.0; });
    log.ReportCustomEvent(AnalyticsType::Extras, {"CrossPromo", "Game_Click"});
    EXPECT_TRUE(log.file().empty());
    EXPECT_TRUE(captured.anyErrorContains("analytics.jsonl"));
    EXPECT_EQ(log.events().size(), 1u);
}

TEST(AnalyticsLog, TextThatIsNotUtf8IsStillWrittenAsValidJson) {
    game::testing::TempDir dir("analytics-utf8");
    {
        AnalyticsLog log(dir.path(), [] { return 0.0; });
        // The bytes FF and FE never occur in UTF-8, and the JSON library's default dump() throws
        // on them. Only the intact first part is compared below, which leaves open how the bad
        // bytes are replaced.
        log.ReportCustomEvent(AnalyticsType::Extras, {"Shop", std::string("bad\xff\xfe")});
    }
    const auto lines = readLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["parts"][0], "Shop");
}

TEST(AnalyticsManager, ReportsGoToTheInstalledServiceOrNowhere) {
    game::AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Dropped", "Quietly"});  // nothing installed
    game::testing::ServiceFakes fakes;
    game::AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"LVL_2", "Complete"});
    game::AnalyticsManager::ReportProgressionEvent(ProgressionStatus::Complete, "LVL_2");
    // Two lines, not three: the report made before the fakes were installed was not held back and
    // delivered later.
    EXPECT_EQ(fakes.analytics.lines(), (std::vector<std::string>{"GameData LVL_2 Complete", "complete LVL_2"}));
}

TEST(AnalyticsLog, ALongSessionKeepsOnlyTheLatestEventsInMemoryButWritesThemAll) {
    game::testing::TempDir dir("analytics-bounded");
    // Sends 25 more than are kept in memory, so exactly the 25 oldest must drop out.
    const std::size_t sent = AnalyticsLog::kKeptEvents + 25;
    {
        AnalyticsLog log(dir.path(), [] { return 0.0; });
        for (std::size_t i = 0; i < sent; ++i) log.ReportCustomEvent(AnalyticsType::Extras, {"RAM", std::to_string(i)});
        ASSERT_EQ(log.events().size(), AnalyticsLog::kKeptEvents);
        EXPECT_EQ(log.droppedEvents(), 25u);
        // Numbering starts at 1 and goes on through the drops: with 1 to 25 gone, the oldest kept
        // event is 26. The names count from 0, so the newest ends in sent - 1.
        EXPECT_EQ(log.events().front().seq, 26u);
        EXPECT_EQ(log.events().back().name, "RAM:" + std::to_string(sent - 1));
    }
    EXPECT_EQ(readLines(dir.path() / "analytics.jsonl").size(), sent);
}
