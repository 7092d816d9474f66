#include "app/Balance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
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

namespace {

// The curve: a casual player finishes fewer levels band by band. The bands are
// the level list's own (see content/README.md); within a band the rate may go
// up and down. Seeded runs, so the rates are the same on every machine.
TEST(Balance, ACasualBotFinishesFewerLevelsBandByBand) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../app/sugarline";
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("sugarline-curve-" + std::to_string(::getpid()) + ".json");
    const std::string command = program.string() + " --balance --json --runs 4 --jobs 3 --bot-skill " +
                                std::to_string(app::kCasualSkill) + " --content " + SUGARLINE_CONTENT_DIR + " > " +
                                out.string() + " 2>/dev/null";
    (void)std::system(command.c_str());  // non-zero when a level was never finished, which the casual bot may do
    std::ifstream in(out);
    const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove(out);
    ASSERT_TRUE(rows.is_array()) << command;
    ASSERT_EQ(rows.size(), 30u);
    // L1-L6; L7-L14 with U1 and P1; L15-L19 with H1; H2 and L20-L26.
    const int bands[][2] = {{0, 6}, {6, 16}, {16, 22}, {22, 30}};
    std::vector<double> rates;
    for (const auto& band : bands) {
        double sum = 0;
        for (int i = band[0]; i < band[1]; ++i) sum += rows[static_cast<std::size_t>(i)]["finishRate"].get<double>();
        rates.push_back(sum / (band[1] - band[0]));
    }
    for (std::size_t b = 1; b < rates.size(); ++b)
        EXPECT_LE(rates[b], rates[b - 1]) << "band " << b + 1 << " is easier than band " << b;
    EXPECT_GE(rates.front() - rates.back(), 0.25) << "the last band is much harder than the first";
}

}  // namespace
