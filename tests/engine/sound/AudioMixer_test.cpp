#include "engine/sound/AudioMixer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/RecordingSink.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60;

// One world with the sound manager's two sources, as the game has them (one
// for one-shots, one for the music), and a sink of type S.
template <class S>
struct Rig {
    World world;
    AudioMixer& mixer = world.requireSystem<AudioMixer>();
    S& sink = mixer.emplaceSink<S>();
    GameObject& manager = world.createObject("SoundManager");
    AudioSource& shots = addSource("OneShotSound");
    AudioSource& music = addSource("BgSound");

    AudioSource& addSource(const char* name) {
        GameObject& go = world.createObject(name, &manager.transform());
        auto s = std::make_unique<AudioSource>();
        s->playOnAwake = false;
        return static_cast<AudioSource&>(go.attach(std::move(s)));
    }
};

struct MixerFixture : ::testing::Test, Rig<RecordingSink> {
    RecordingSink& recorder = sink;

    std::vector<float> pull(int frames) {
        std::vector<float> out(2 * frames, -9.0f);
        mixer.mix(out.data(), frames);
        return out;
    }
    static std::vector<float> left(const std::vector<float>& interleaved) {
        std::vector<float> l;
        for (std::size_t i = 0; i < interleaved.size(); i += 2) l.push_back(interleaved[i]);
        return l;
    }
};

// Sample values on a grid of 1/64 are kept exactly in 16 bits, so the sums below are exact.
ClipHandle ramp(const char* name, std::vector<float> samples) { return AudioClip::fromSamples(name, 1, std::move(samples)); }

}  // namespace

TEST_F(MixerFixture, OverlappingOneShotsSumSampleForSample) {
    const ClipHandle a = ramp("a", {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f});
    const ClipHandle b = ramp("b", {1 / 64.0f, 2 / 64.0f, 3 / 64.0f, 4 / 64.0f});
    shots.volume = 0.5f;
    shots.playOneShot(a, 1.0f);
    EXPECT_EQ(left(pull(2)), (std::vector<float>{0.0625f, 0.125f}));
    shots.playOneShot(b, 2.0f);  // scale relative to the source volume: 0.5 x 2
    const std::vector<float> both = pull(6);
    const std::vector<float> expected = {0.1875f + 1 / 64.0f, 0.25f + 2 / 64.0f, 0.3125f + 3 / 64.0f,
                                         0.375f + 4 / 64.0f, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(both[2 * i], expected[i]) << i;
        EXPECT_FLOAT_EQ(both[2 * i + 1], expected[i]) << i;  // mono plays on both sides
    }
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(MixerFixture, OneShotsNeverInterruptTheMainClipOrEachOther) {
    music.setClip(ramp("bg", std::vector<float>(100, 0.25f)));
    music.play();
    shots.playOneShot(ramp("x", std::vector<float>(10, 0.5f)));
    shots.playOneShot(ramp("x", std::vector<float>(10, 0.5f)));
    EXPECT_EQ(shots.oneShotsPlaying(), 2);
    EXPECT_FLOAT_EQ(pull(1)[0], 1.0f);  // 0.25 + 0.5 + 0.5 clamps at 1
    music.play();                        // restarting the main clip leaves the one-shots alone
    EXPECT_EQ(shots.oneShotsPlaying(), 2);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(MixerFixture, LoopingSourceWrapsAndStopSilences) {
    music.setClip(ramp("loop", {0.125f, 0.25f, 0.375f}));
    music.loop = true;
    music.play();
    EXPECT_EQ(left(pull(8)), (std::vector<float>{0.125f, 0.25f, 0.375f, 0.125f, 0.25f, 0.375f, 0.125f, 0.25f}));
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(left(pull(3)), (std::vector<float>{0, 0, 0}));
}

TEST_F(MixerFixture, NonLoopingMainClipEndsOnTheGameClock) {
    music.setClip(AudioClip::tone("beep", 440, 0.1f));
    music.play();
    world.runFrames(6, kFrame);  // 0.1 s rendered: the clip's last frame is out
    world.runFrames(1, kFrame);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(recorder.frames(), 7 * 800);
    EXPECT_GT(recorder.peak(), 0.4f);
}

TEST_F(MixerFixture, VolumeMuteAndPanReachPlayingSoundsByTheEndOfTheFrame) {
    music.setClip(ramp("bg", std::vector<float>(48000, 0.5f)));
    music.loop = true;
    music.play();
    world.runFrames(1, kFrame);
    EXPECT_FLOAT_EQ(recorder.samples.back(), 0.5f);

    music.volume = 0;  // the settings panel turns sound off
    world.runFrames(1, kFrame);
    EXPECT_FLOAT_EQ(recorder.peak(), 0.5f);
    EXPECT_FLOAT_EQ(recorder.samples.back(), 0.0f);

    music.volume = 1;
    music.panStereo = 1;  // right only
    world.runFrames(1, kFrame);
    EXPECT_FLOAT_EQ(recorder.samples[recorder.samples.size() - 2], 0.0f);
    EXPECT_FLOAT_EQ(recorder.samples.back(), 0.5f);

    music.mute = true;
    world.runFrames(1, kFrame);
    EXPECT_FLOAT_EQ(recorder.samples.back(), 0.0f);
    EXPECT_TRUE(music.isPlaying());  // muted sounds keep running
}

TEST_F(MixerFixture, MasterVolumeScalesThenClamps) {
    shots.playOneShot(ramp("loud", {0.75f, 0.75f}), 1);
    shots.playOneShot(ramp("loud", {0.75f, 0.75f}), 1);
    EXPECT_FLOAT_EQ(pull(1)[0], 1.0f);
    mixer.setMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(pull(1)[0], 0.375f);
}

TEST_F(MixerFixture, PitchChangesThePlaybackRate) {
    music.setClip(ramp("steps", {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f}));
    music.pitch = 2;
    music.play();
    EXPECT_EQ(left(pull(4)), (std::vector<float>{0, 0.25f, 0.5f, 0}));
    music.pitch = 0.5f;
    music.play();
    const std::vector<float> slow = left(pull(4));
    EXPECT_FLOAT_EQ(slow[1], 0.0625f);  // halfway between the first two samples
    EXPECT_FLOAT_EQ(slow[2], 0.125f);
}

TEST_F(MixerFixture, StereoClipsKeepTheirSides) {
    shots.playOneShot(AudioClip::fromSamples("st", 2, {0.125f, -0.125f, 0.25f, -0.25f}));
    EXPECT_EQ(pull(2), (std::vector<float>{0.125f, -0.125f, 0.25f, -0.25f}));
}

TEST_F(MixerFixture, EventLogListsPlaysStopsAndOneShotsWithVolumes) {
    mixer.addClip(ramp("coin", {0.1f}));
    music.setClip(ramp("bg", std::vector<float>(1000, 0.1f)));
    music.volume = 0.25f;
    music.loop = true;
    music.play();
    shots.volume = 0.8f;
    shots.playOneShot("coin", 0.5f);
    shots.playOneShot("missing", 1);  // unknown: reported in the log, not played
    music.stop();
    music.stop();  // nothing left to stop: no second entry
    const std::vector<AudioEvent> expected = {
        {AudioEvent::Kind::Play, "bg", 0.25f, "BgSound", true},
        {AudioEvent::Kind::OneShot, "coin", 0.4f, "OneShotSound", false},
        {AudioEvent::Kind::Stop, "bg", 0, "BgSound", false},
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(MixerFixture, DisablingSilencesAndPlayOnAwakeReplays) {
    music.setClip(ramp("bg", std::vector<float>(48000, 0.3f)));
    music.playOnAwake = true;
    music.play();
    shots.playOneShot(ramp("hit", std::vector<float>(48000, 0.3f)));
    manager.setActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0);
    shots.playOneShot(ramp("hit", {0.3f}));  // refused while inactive
    EXPECT_EQ(mixer.voiceCount(), 0);
    manager.setActive(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(MixerFixture, ClipNamesResolveThroughTheLibrary) {
    mixer.addClip(AudioClip::chime("KeyPick", 880, 0.3f));
    GameObject& go = world.createObject("Key");
    auto s = std::make_unique<AudioSource>();
    s->clipName = "KeyPick";
    AudioSource& source = static_cast<AudioSource&>(go.attach(std::move(s)));  // plays on awake
    EXPECT_TRUE(source.isPlaying());
    ASSERT_TRUE(source.clip());
    EXPECT_EQ(source.clip()->name, "KeyPick");

    std::vector<std::string> lines;
    const log::Sink previous = log::setSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
    GameObject& other = world.createObject("Lost");
    auto t = std::make_unique<AudioSource>();
    t->clipName = "Nope";
    AudioSource& lost = static_cast<AudioSource&>(other.attach(std::move(t)));
    log::setSink(previous);
    EXPECT_FALSE(lost.isPlaying());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("'Nope'"), std::string::npos);
}

TEST_F(MixerFixture, DestroyedSourceStopsSounding) {
    shots.playOneShot(ramp("long", std::vector<float>(48000, 0.2f)));
    world.destroy(shots.gameObject());
    world.runFrames(1, kFrame);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_FLOAT_EQ(pull(1)[0], 0.0f);
}

TEST_F(MixerFixture, DeviceClockLeavesPlaybackToTheCallback) {
    music.setClip(ramp("bg", std::vector<float>(4000, 0.2f)));
    music.play();
    auto pullFromDevice = mixer.deviceCallback();
    world.runFrames(10, kFrame);  // the game clock no longer advances it
    EXPECT_EQ(recorder.frames(), 0);
    std::vector<float> out(2 * 4000);
    pullFromDevice(out.data(), 3999);
    EXPECT_TRUE(music.isPlaying());
    pullFromDevice(out.data(), 1);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MixerFixture, DeviceThreadPullsWhileTheGamePlaysAndStops) {
    auto pullFromDevice = mixer.deviceCallback();
    std::atomic<bool> running{true};
    std::atomic<long> pulled{0};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (running) {
            pullFromDevice(out.data(), 256);
            pulled += 256;
        }
    });
    const ClipHandle blip = ramp("blip", std::vector<float>(480, 0.1f));
    music.setClip(ramp("bg", std::vector<float>(4800, 0.1f)));
    music.loop = true;
    for (int i = 0; i < 2000; ++i) {
        shots.playOneShot(blip, 0.5f);
        if (i % 50 == 0) music.play();
        if (i % 70 == 0) music.stop();
        music.volume = (i % 10) / 10.0f;
        world.runFrames(1, kFrame);  // copies the volumes while the device mixes
        (void)music.isPlaying();
    }
    while (pulled < 20000) std::this_thread::yield();  // the device keeps pulling at least a little
    running = false;
    device.join();
    music.stop();
    std::vector<float> rest(2 * 480);
    mixer.mix(rest.data(), 480);  // every one-shot left finishes within its length
    EXPECT_EQ(mixer.voiceCount(), 0);
}

namespace {

// A sink that hears only what plays, as a headless run's listeners do.
struct EventsOnly final : AudioSink {
    std::vector<AudioEvent> events;
    void event(const AudioEvent& e) override { events.push_back(e); }
    bool wantsSamples() const override { return false; }
};

ClipHandle deferredRamp(const char* name, int frames) {
    return AudioClip::deferred(name, 1, frames, [frames] {
        std::vector<float> s(frames);
        for (int i = 0; i < frames; ++i) s[i] = 0.5f * static_cast<float>(i) / frames;
        return s;
    });
}

// Plays a script of plays, loops, pitches and stops; returns per frame what a
// game can see of it: the main clip playing, one-shots and voices sounding.
template <class S>
std::vector<std::array<int, 3>> playScript(Rig<S>& r, const ClipHandle& loop, const ClipHandle& shortShot,
                                           const ClipHandle& longShot) {
    std::vector<std::array<int, 3>> seen;
    for (int frame = 0; frame < 60; ++frame) {
        switch (frame) {
            case 0:
                r.music.setClip(loop);
                r.music.loop = true;
                r.music.pitch = 1.5f;
                r.music.play();
                r.shots.playOneShot(shortShot);
                r.shots.playOneShot(longShot, 0.5f);
                break;
            case 10: r.music.loop = false; break;  // ends within the pass under way
            case 20:
                r.music.pitch = 0.7f;
                r.music.play();
                break;
            case 30:
                r.music.loop = true;
                r.music.play();
                r.shots.playOneShot(shortShot);
                break;
            case 45: r.music.stop(); break;
        }
        r.world.runFrames(1, kFrame);
        seen.push_back({r.music.isPlaying() ? 1 : 0, r.shots.oneShotsPlaying(), r.mixer.voiceCount()});
    }
    return seen;
}

}  // namespace

TEST(AudioMixerTiming, WithNobodyListeningSoundsPlayAndEndAsIfMixedButNothingIsMade) {
    Rig<RecordingSink> heard;
    Rig<EventsOnly> unheard;
    // Clips of 2.6, 4 and 12 frames' worth of samples: each ends inside some frame.
    const ClipHandle loopA = deferredRamp("loop", 2100), shortA = deferredRamp("blip", 3200),
                     longA = deferredRamp("swoosh", 9600);
    const ClipHandle loopB = deferredRamp("loop", 2100), shortB = deferredRamp("blip", 3200),
                     longB = deferredRamp("swoosh", 9600);
    EXPECT_TRUE(heard.mixer.rendersSamples());
    EXPECT_FALSE(unheard.mixer.rendersSamples());

    const auto timeline = playScript(heard, loopA, shortA, longA);
    EXPECT_EQ(playScript(unheard, loopB, shortB, longB), timeline);
    EXPECT_EQ(unheard.sink.events, heard.sink.events);
    EXPECT_GT(heard.sink.peak(), 0.1f);
    for (const ClipHandle& c : {loopB, shortB, longB}) EXPECT_FALSE(c->ready()) << c->name;
    // The script really starts and ends sounds: the timeline is not one flat line.
    EXPECT_EQ(timeline.front(), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(timeline.back(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(timeline[15][0], 0);  // the unlooped pass has ended
    EXPECT_EQ(timeline[35][0], 1);  // looping again
}

TEST(AudioMixerTiming, WithoutASinkSoundsStillEndOnTheGameClock) {
    World world;
    AudioMixer& mixer = world.requireSystem<AudioMixer>();
    GameObject& go = world.createObject("Source");
    auto s = std::make_unique<AudioSource>();
    s->playOnAwake = false;
    AudioSource& source = static_cast<AudioSource&>(go.attach(std::move(s)));
    const ClipHandle beep = deferredRamp("beep", 4800);  // 0.1 s
    source.setClip(beep);
    source.play();
    world.runFrames(5, kFrame);
    EXPECT_TRUE(source.isPlaying()) << "one frame of it is still to come";
    world.runFrames(1, kFrame);  // 6 x 800 frames: the clip's last one is out
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_FALSE(beep->ready());
}

TEST_F(MixerFixture, DeviceClockPlaysSilenceUntilTheWorkerHasMadeAClip) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool releasedYet = false;
    const auto letGo = [&] {
        if (!releasedYet) release.set_value();
        releasedYet = true;
    };
    struct Guard {
        std::function<void()> fn;
        ~Guard() { fn(); }
    } guard{letGo};  // the worker must never be left waiting, or the mixer could not stop it

    const ClipHandle slow = AudioClip::deferred("slow", 1, 1000, [released] {
        released.wait();
        return std::vector<float>(1000, 0.25f);
    });
    mixer.addClip(slow);
    auto pullFromDevice = mixer.deviceCallback();  // the worker starts on the library
    const ClipHandle late = AudioClip::deferred("late", 1, 10, [] { return std::vector<float>(10, 0.125f); });
    mixer.addClip(late);  // added while a device pulls: queued for the worker too

    music.setClip(slow);
    music.play();
    std::vector<float> out(2 * 800, -1.0f);
    pullFromDevice(out.data(), 100);
    // Not made yet: silent, and the device did not wait for it.
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 200), std::vector<float>(200, 0.0f));
    EXPECT_TRUE(music.isPlaying());

    // A clip that never joined the library is handed to the worker when it plays.
    const ClipHandle stray = AudioClip::deferred("stray", 1, 10, [] { return std::vector<float>(10, 0.5f); });
    shots.playOneShot(stray);

    letGo();
    mixer.finishWarming();
    EXPECT_TRUE(slow->ready());
    EXPECT_TRUE(late->ready());
    EXPECT_TRUE(stray->ready());
    pullFromDevice(out.data(), 100);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.5f);  // the music and the stray one-shot
    pullFromDevice(out.data(), 800);
    EXPECT_FALSE(music.isPlaying());  // 1000 frames in all: the silent start counted
}
