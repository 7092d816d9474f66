/*
 * Opens audio outputs under different SDL_AUDIODRIVER settings and checks which driver results,
 * what reaches stderr and that the sample source is pulled. The source runs on the audio thread,
 * so PullCounter shares its counts with the test through a mutex and a condition variable. Where
 * stderr is captured, the output is closed with reset() first, so that closing messages are
 * captured too. The environment guards come first in their tests and so are undone last.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/AudioOutput.h"

using namespace eng;

namespace {

// Sets (or clears) an environment variable for one test and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change below, because the pointer from getenv may no
        // longer hold the old value after setenv or unsetenv.
        if (const char* v = std::getenv(name)) saved_ = v;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was unset, so the destructor removes it instead of leaving an empty
    // value behind.
    std::optional<std::string> saved_;
};

// Counts the pulls of the audio thread; the test waits for them with a generous bound.
struct PullCounter {
    std::mutex mutex;
    std::condition_variable pulled;
    int calls = 0;
    int lastFrames = 0;
    bool sawSilence = true;

    AudioOutput::Source source() {
        return [this](float* samples, int frames) {
            std::lock_guard<std::mutex> hold(mutex);
            // Checked before the fill below: a buffer handed back uncleared would still hold 0.25
            // and turn sawSilence false for good.
            for (int i = 0; i < frames * AudioOutput::kChannels; ++i) sawSilence &= samples[i] == 0.0f;
            for (int i = 0; i < frames * AudioOutput::kChannels; ++i) samples[i] = 0.25f;
            ++calls;
            lastFrames = frames;
            pulled.notify_all();
        };
    }
    bool waitFor(int n) {
        std::unique_lock<std::mutex> hold(mutex);
        // The predicate is tested under the lock before sleeping, so pulls made before this call
        // count as well. False means five seconds passed without reaching n.
        return pulled.wait_for(hold, std::chrono::seconds(5), [&] { return calls >= n; });
    }
};

}  // namespace

TEST(AudioOutput, HeadlessUsesTheDummyDriverAndPullsTheSource) {
    ScopedEnv clear("SDL_AUDIODRIVER", nullptr);
    PullCounter counter;
    testing::internal::CaptureStderr();
    AudioConfig config;
    config.headless = true;
    auto out = AudioOutput::open(config, counter.source());
    ASSERT_TRUE(counter.waitFor(3));
    out.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Read without the mutex, which relies on reset() having ended the pulls.
    EXPECT_EQ(counter.lastFrames, 512);
    EXPECT_TRUE(counter.sawSilence);  // each buffer starts silent, so a quiet mixer may add to it
}

TEST(AudioOutput, HeadlessKeepsADriverTheUserNamed) {
    ScopedEnv named("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", "/dev/null");
    AudioConfig config;
    config.headless = true;
    testing::internal::CaptureStderr();  // the disk driver announces itself
    auto out = AudioOutput::open(config, nullptr);
    out->pause(true);
    const std::string driver = out->driver();
    out.reset();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(driver, "disk");
}

TEST(AudioOutput, BogusDriverFallsBackToDummySilently) {
    ScopedEnv bogus("SDL_AUDIODRIVER", "no-such-driver");
    PullCounter counter;
    testing::internal::CaptureStderr();
    auto out = AudioOutput::open(AudioConfig{}, counter.source());
    ASSERT_TRUE(counter.waitFor(2));
    // Copied out now, since reset() destroys the output before the checks run.
    const std::string driver = out->driver();
    const std::string problem = out->problem();
    const bool silent = out->silent();
    out.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_FALSE(silent);
    EXPECT_EQ(driver, "dummy");
    EXPECT_NE(problem.find("no-such-driver"), std::string::npos) << problem;
}

TEST(AudioOutput, SourceCanBeReplacedWhilePlaying) {
    ScopedEnv clear("SDL_AUDIODRIVER", nullptr);
    AudioConfig config;
    config.headless = true;
    auto out = AudioOutput::open(config, nullptr);
    PullCounter counter;
    out->setSource(counter.source());
    EXPECT_TRUE(counter.waitFor(2));
    {
        auto hold = out->lock();  // the audio thread waits while the game changes the mixer
        counter.calls = 0;
    }
    EXPECT_TRUE(counter.waitFor(1));
}
