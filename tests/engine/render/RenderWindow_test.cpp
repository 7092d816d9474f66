#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/RenderWindow.h"

using namespace eng;

namespace {

// Clears a variable for the test's length and puts it back afterwards.
class UnsetEnv {
public:
    explicit UnsetEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
        unsetenv(name);
    }
    ~UnsetEnv() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace

TEST(RenderWindow, WithoutADisplayItSaysSoAndHowToRunHeadless) {
    UnsetEnv driver("SDL_VIDEODRIVER"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    const std::string problem = displayProblem(false);
    EXPECT_NE(problem.find("no display"), std::string::npos);
    EXPECT_NE(problem.find("--headless"), std::string::npos);
    EXPECT_NE(problem.find("SDL_VIDEODRIVER=offscreen"), std::string::npos);

    std::string error;
    WindowConfig config;
    config.visible = false;
    EXPECT_EQ(RenderWindow::open(config, error), nullptr);
    EXPECT_EQ(error, problem);

    // Asked to render without a window, it does not refuse.
    EXPECT_EQ(displayProblem(true), "");
}
