/*
 * Checks the analytics funnel on one fixed log: the parsed counts, the text table made from them
 * and the bar plot. Each test parses kLog anew, so neither depends on the other, and the expected
 * plot width follows from the log's three levels.
 */
#include "app/AnalyticsReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Two players: level 1 started twice (one fail on a hurdle, one restart, then a
// completion), level 2 started once and failed at the finish; a broken line.
constexpr const char* kLog = R"({"event":"LVL_1:Start","params":{"parts":["LVL_1","Start"],"type":"GameData"},"seq":1}
{"event":"progression","params":{"progression":"LVL_1","status":"start"},"seq":2}
{"event":"LVL_1:Fail:Hurdle","params":{"parts":["LVL_1","Fail","Hurdle"],"type":"GameData"},"seq":3}
{"event":"LVL_1:Restart","params":{"parts":["LVL_1","Restart"],"type":"GameData"},"seq":4}
{"event":"LVL_1:Start","params":{"parts":["LVL_1","Start"],"type":"GameData"},"seq":5}
{"event":"LVL_1:Complete","params":{"parts":["LVL_1","Complete"],"type":"GameData"},"seq":6}
{"event":"LVL_10:Start","params":{"parts":["LVL_10","Start"],"type":"GameData"},"seq":7}
{"event":"LVL_2:Start","params":{"parts":["LVL_2","Start"],"type":"GameData"},"seq":8}
{"event":"LVL_2:Fail:FinishAnim","params":{"parts":["LVL_2","Fail","FinishAnim"],"type":"GameData"},"seq":9}
this is not json
{"event":"LVL_2:Fail:Hurdle","params":{"parts":["LVL_2","Fail","Hurdle"],"type":"GameData"},"seq":10}
)";

TEST(AnalyticsReport, FunnelPerLevelInLevelOrder) {
    // The progression line adds nothing to the counts and is not reported as skipped either, since
    // it is a valid JSON event. The tenth line is the one that is not JSON.
    const app::AnalyticsFunnel f = app::readFunnel(kLog);
    ASSERT_EQ(f.levels.size(), 3u);
    EXPECT_EQ(f.levels[0].label, "LVL_1");
    EXPECT_EQ(f.levels[1].label, "LVL_2");
    EXPECT_EQ(f.levels[2].label, "LVL_10");  // by number, not by text
    const app::LevelFunnel& one = f.levels[0];
    EXPECT_EQ((std::vector<int>{one.starts, one.completes, one.fails, one.restarts}), (std::vector<int>{2, 1, 1, 1}));
    EXPECT_EQ(one.failReasons, (std::map<std::string, int>{{"Hurdle", 1}}));
    // LVL_2 has two fails after a single start: each Fail event counts by itself, grouped by the
    // third of its parts.
    EXPECT_EQ(f.levels[1].failReasons, (std::map<std::string, int>{{"FinishAnim", 1}, {"Hurdle", 1}}));
    // One completion over two starts; the restart does not count as a third start.
    EXPECT_DOUBLE_EQ(one.completionRate(), 0.5);
    EXPECT_EQ(f.skipped, (std::vector<std::string>{"line 10: not a JSON event"}));
    EXPECT_EQ(app::formatFunnel(f),
              "level    starts  completes  fails  restarts  completion  fails by reason\n"
              "LVL_1         2          1      1         1         50%  Hurdle 1\n"
              "LVL_2         1          0      2         0          0%  FinishAnim 1, Hurdle 1\n"
              "LVL_10        1          0      0         0          0%  -\n");
}

TEST(AnalyticsReport, PlotHasABarPerLevel) {
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("sugarline-plot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(app::writeCompletionPlot(app::readFunnel(kLog), png.string()));
    std::ifstream in(png, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
    // so the width is in bytes 16 to 19, highest byte first, and the height ends at byte 23. The
    // zero fill makes the checks below fail if nothing could be read.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    std::filesystem::remove(png);
    EXPECT_EQ(head[1], 'P');
    const int width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    // 48 + 120 + 32 = 200 pixels for three levels.
    EXPECT_EQ(width, 24 * 2 + 3 * 40 + 2 * 16);  // margins, three bars and the gaps between them
    // A path in a folder that does not exist must give false, not an exception.
    EXPECT_FALSE(app::writeCompletionPlot(app::readFunnel(kLog), "/no/such/folder/plot.png"));
}

}  // namespace
