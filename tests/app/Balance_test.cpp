#include "app/Balance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(Balance, SummariesCountFinishesCakesAndFailedSeeds) {
    const nlohmann::json report = {{"levels",
                                    {{{"levelIndex", 2}, {"state", "failed"}, {"reason", "Hurdle"}, {"coins", 10},
                                      {"cakesDelivered", 0}, {"cakesSpoiled", 0}, {"seconds", 20.0}},
                                     {{"levelIndex", 2}, {"state", "complete"}, {"coins", 300}}}}};
    const app::BalancePlay failed = app::playFromReport(report, 2, 7);
    EXPECT_FALSE(failed.finished);  // the first attempt counts, not the retry
    EXPECT_EQ(failed.reason, "Hurdle");
    const std::vector<app::BalancePlay> plays = {
        failed, {8, true, "", 400, 6, 1, 50}, {9, true, "", 500, 4, 0, 60}};
    const app::BalanceRow row = app::summarise(2, plays);
    EXPECT_EQ(row.finished, 2);
    EXPECT_DOUBLE_EQ(row.cakesMean, 10.0 / 3);
    EXPECT_EQ(row.cakesMin, 0);
    EXPECT_DOUBLE_EQ(row.coinsMean, 910.0 / 3);
    EXPECT_EQ(row.failedSeeds, (std::vector<std::uint64_t>{7}));
    EXPECT_EQ(app::formatTable({row}),
              "level  runs  finished  cakes mean  cakes min  coins  spoiled  seconds  failed seeds\n"
              "    2     3       67%         3.3          0    303     0.33     43.3  7\n");
}

// The short form on the shipped levels: the full-skill bot finishes every one
// (the command exits non-zero when a level is never finished).
TEST(Balance, TheBotFinishesEveryShippedLevel) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../app/sugarline";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const std::string command = program.string() + " --balance --runs 2 --content " + SUGARLINE_CONTENT_DIR;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
