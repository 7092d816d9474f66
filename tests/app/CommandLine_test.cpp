// The game's command line as a user meets it: every bad value ends the program
// with status 2 and one line that names the option and what was expected.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string errors;  // what the program wrote to stderr
};

Outcome runGame(const std::string& arguments) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../app/sugarline";
    // A data folder of its own: a run that gets going must not touch the user's saves.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("sugarline-cli-" + std::to_string(::getpid()));
    const std::string command = program.string() + " --headless --frames 1 --quiet --data-dir " + data.string() +
                                " --content " + SUGARLINE_CONTENT_DIR + " " + arguments + " 2>&1 >/dev/null";
    Outcome out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out.errors += buffer;
    const int raw = ::pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove_all(data);
    return out;
}

}  // namespace

TEST(CommandLine, BadValuesExitWithTwoAndOneLineNamingTheOption) {
    struct Row {
        const char* arguments;
        const char* named;  // the message names this
    } rows[] = {
        {"--seconds nan", "--seconds"},          {"--seconds inf", "--seconds"},
        {"--frame-time nan", "--frame-time"},    {"--window 720x1280x5", "--window"},
        {"--window 10x10", "--window"},          {"--level -1", "--level"},
        {"--remote foo", "--remote"},            {"--ads sometimes", "--ads"},
        {"--render-scale 2", "--render-scale"},  {"--bogus", "--bogus"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        const Outcome o = runGame(row.arguments);
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.errors.find(row.named), std::string::npos) << o.errors;
        EXPECT_EQ(o.errors.find('\n'), o.errors.size() - 1) << "one line: " << o.errors;
        // The option's name once, not twice ("--remote: --remote: ...").
        EXPECT_EQ(o.errors.find(row.named), o.errors.rfind(row.named)) << o.errors;
    }
    EXPECT_EQ(runGame("--window 720x1280").status, 0);
}
