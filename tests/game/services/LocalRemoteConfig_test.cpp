/*
 * Checks a config source that merges two inputs, the remote-config.json of a directory and
 * "Key=value" overrides, and hands the result out once a delay has passed. The three constructor
 * settings are that directory, the overrides and the delay in seconds. The clock comes from the
 * fixture, so a test moves time by assigning to a plain number. Bad input ends up in problems(),
 * while the usable rest is still found in values().
 */
#include "game/services/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Fakes.h"
#include "engine/core/World.h"
#include "game/services/RemoteConfig.h"

using game::LocalRemoteConfig;
using game::RemoteConfigSource;

namespace {

struct RemoteFixture : ::testing::Test {
    double now = 0;
    // The lambda reads the fixture's field at each call, so a later change of "now" is seen by a
    // config built earlier. The config must not outlive the fixture.
    LocalRemoteConfig::Clock clock() {
        return [this] { return now; };
    }
    void write(const game::testing::TempDir& dir, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a config is built from the directory.
        std::ofstream(dir.path() / "remote-config.json") << text;
    }
};

}  // namespace

TEST_F(RemoteFixture, ValuesArriveOnlyAfterTheDelay) {
    LocalRemoteConfig remote({{}, {"LvlDif=5a3"}, 2.0}, clock());
    // The delay's end is inclusive: with 2.0 s, 1.99 is too early and 2.0 is ready. Until then a
    // known key answers like a missing one, with the caller's default or nullopt.
    now = 1.99;
    EXPECT_FALSE(remote.IsReady());
    EXPECT_EQ(remote.GetValue("LvlDif", std::nullopt), std::nullopt);
    EXPECT_EQ(remote.GetValue("LvlDif", "fallback"), "fallback");
    now = 2.0;
    EXPECT_TRUE(remote.IsReady());
    EXPECT_EQ(remote.GetValue("LvlDif", std::nullopt), "5a3");
    EXPECT_EQ(remote.GetValue("Other", std::nullopt), std::nullopt);
}

TEST_F(RemoteFixture, FileValuesWithOverridesWinning) {
    game::testing::TempDir dir("remote-values");
    write(dir, R"({"LvlDif": "111", "Gift": 5, "Sale": true, "Name": "x"})");
    // An override splits at its first '=', so "Extra=a=b" gives the key Extra and the value "a=b".
    // LvlDif is in both inputs and 222 from the override replaces 111. Numbers and booleans from
    // the file become text.
    LocalRemoteConfig remote({dir.path(), {"LvlDif=222", "Extra=a=b"}, 0}, clock());
    EXPECT_TRUE(remote.problems().empty());
    const std::map<std::string, std::string> expected = {
        {"LvlDif", "222"}, {"Gift", "5"}, {"Sale", "true"}, {"Name", "x"}, {"Extra", "a=b"}};
    EXPECT_EQ(remote.values(), expected);
}

TEST_F(RemoteFixture, ABrokenFileIsReportedWithItsPathAndTheGameGoesOnWithoutIt) {
    struct Row {
        const char* text;
        const char* problem;
    };
    const Row rows[] = {
        {R"({"LvlDif": "1",)", "not valid JSON"},
        {"", "not valid JSON"},
        {R"({"LvlDif": 1e309})", "number overflow"},  // beyond a double: reported, not a crash
        {R"(["LvlDif", "1"])", "expected an object"},
        {R"("LvlDif")", "expected an object"},
    };
    for (const Row& row : rows) {
        game::testing::TempDir dir("remote-broken");
        write(dir, row.text);
        game::testing::LogCapture log;
        LocalRemoteConfig remote({dir.path(), {"Kept=1"}, 0}, clock());
        // Stops here on a wrong count, since the next line indexes the first problem.
        ASSERT_EQ(remote.problems().size(), 1u) << row.text;
        const std::string& problem = remote.problems()[0];
        EXPECT_NE(problem.find((dir.path() / "remote-config.json").string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(row.problem), std::string::npos) << problem;
        EXPECT_TRUE(log.anyErrorContains("going on without remote values")) << row.text;
        // The command line's values still arrive.
        EXPECT_EQ(remote.values(), (std::map<std::string, std::string>{{"Kept", "1"}})) << row.text;
    }
}

TEST_F(RemoteFixture, AParseErrorSaysWhere) {
    std::vector<std::string> problems;
    EXPECT_FALSE(LocalRemoteConfig::parseFile("{\n  \"a\": \"1\"\n  \"b\": 2\n}", "remote-config.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 3"), std::string::npos) << problems[0];
}

TEST_F(RemoteFixture, AValueOfTheWrongKindSkipsOnlyThatKey) {
    game::testing::TempDir dir("remote-wrong-kind");
    write(dir, R"({"LvlDif": "12", "Table": {"a": 1}, "List": [1, 2], "None": null})");
    game::testing::LogCapture log;
    LocalRemoteConfig remote({dir.path(), {}, 0}, clock());
    EXPECT_EQ(remote.values(), (std::map<std::string, std::string>{{"LvlDif", "12"}}));
    ASSERT_EQ(remote.problems().size(), 3u);
    // List is reported first although Table stands earlier in the text, so the problems don't
    // follow the order of the file.
    EXPECT_NE(remote.problems()[0].find("/List"), std::string::npos) << remote.problems()[0];
}

TEST_F(RemoteFixture, NoFileIsNoProblem) {
    game::testing::TempDir dir("remote-none");
    LocalRemoteConfig remote({dir.path(), {}, 0}, clock());
    EXPECT_TRUE(remote.problems().empty());
    EXPECT_TRUE(remote.values().empty());
}

TEST_F(RemoteFixture, AMalformedOverrideIsReportedAndIgnored) {
    game::testing::LogCapture log;
    // "NoEquals" lacks the separator and "=value" has an empty key, which makes two problems; Good
    // is kept.
    LocalRemoteConfig remote({{}, {"NoEquals", "=value", "Good=1"}, 0}, clock());
    EXPECT_EQ(remote.values(), (std::map<std::string, std::string>{{"Good", "1"}}));
    EXPECT_EQ(remote.problems().size(), 2u);
    EXPECT_TRUE(log.anyErrorContains("'NoEquals'"));
}

TEST_F(RemoteFixture, GameTimeIsTheDefaultClock) {
    eng::World world;
    // Without a clock argument the delay runs on the world's time, so stepping the world is what
    // makes the values arrive.
    LocalRemoteConfig remote({{}, {"LvlDif=4"}, 1.0});
    game::ScopedService<game::RemoteConfigService> installed(remote);
    // Nine steps of 0.1 s stop short of the 1.0 s delay; the single step further down completes
    // it.
    world.runFor(0.9, 0.1f);
    EXPECT_FALSE(game::RemoteConfig::IsReady());
    EXPECT_EQ(game::RemoteConfig::GetValue("LvlDif"), std::nullopt);
    world.runFor(0.1, 0.1f);
    EXPECT_TRUE(game::RemoteConfig::IsReady());
    EXPECT_EQ(game::RemoteConfig::GetValue("LvlDif"), "4");
    EXPECT_EQ(game::RemoteConfig::GetValue("Missing", "d"), "d");
}
