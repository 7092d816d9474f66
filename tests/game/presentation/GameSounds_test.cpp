/*
 * Checks the game's sounds as raw samples, as a table of SoundType entries, and as played by the
 * built SoundManager. GameSounds::makeClips returns a new set whose samples are made on first use,
 * while GameSounds::clips returns one set shared by the process. The sample tests look at level,
 * jumps between samples and repeatability, and the last test sends playback to a RecordingSink so
 * events and output can be read. SoundManager's static instance is cleared around each test.
 */
#include "game/presentation/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/sound/RecordingSink.h"
#include "game/presentation/SoundManager.h"

using game::GameSounds;
using game::SoundManager;
using game::SoundType;

namespace {

constexpr float kFrame = 1.0f / 60;

struct GameSoundsTest : ::testing::Test {
    void SetUp() override { SoundManager::ResetInstance(); }
    void TearDown() override { SoundManager::ResetInstance(); }
};

float peakOf(const eng::AudioClip& clip) {
    float peak = 0;
    for (float v : clip.samples()) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Largest change from one sample to the next: a click shows up as a jump.
float largestStep(const eng::AudioClip& clip) {
    const std::vector<float> s = clip.samples();
    float step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

}  // namespace

TEST_F(GameSoundsTest, EverySoundTypeHasAnEntryWhoseClipsAllExist) {
    // The table refers to clips by name, so a misspelt name would show up here as one missing from
    // this set.
    std::set<std::string> made;
    for (const eng::ClipHandle& clip : GameSounds::makeClips()) made.insert(clip->name);
    const auto data = GameSounds::soundData();
    // Guards the indexing below, where entry i must be the one for type number i.
    ASSERT_EQ(data.size(), static_cast<std::size_t>(game::kSoundTypeCount));
    for (int i = 0; i < game::kSoundTypeCount; ++i) {
        EXPECT_EQ(static_cast<int>(data[i].Type), i);
        EXPECT_TRUE(data[i].canSound);
        ASSERT_FALSE(data[i].clip.empty()) << i;
        for (const std::string& name : data[i].clip) EXPECT_TRUE(made.count(name)) << name;
    }
}

TEST_F(GameSoundsTest, OneShotClipsAreShortAudibleAndStartAndEndInSilence) {
    for (const eng::ClipHandle& clip : GameSounds::makeClips()) {
        // The music has its own test, since it is longer than 2 s and loops instead of fading to
        // silence.
        if (clip->name == "music_sunny_loop") continue;
        const float peak = peakOf(*clip);
        EXPECT_GT(peak, 0.3f) << clip->name;
        EXPECT_LE(peak, 0.75f) << clip->name;
        EXPECT_LT(clip->length(), 2.0f) << clip->name;
        const std::vector<float> s = clip->samples();
        // A clip that began or ended away from zero would jump there from silence and be heard as
        // a click.
        EXPECT_LT(std::fabs(s.front()), 1e-3f) << clip->name;
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << clip->name;
        // Steps inside the clip are bounded too, which catches a click in the middle that the two
        // end checks would miss.
        EXPECT_LT(largestStep(*clip), 0.25f) << clip->name;
    }
}

TEST_F(GameSoundsTest, TheMusicIsASoftSeamlessLoopOfSeveralSeconds) {
    eng::ClipHandle music;
    for (const eng::ClipHandle& clip : GameSounds::makeClips())
        if (clip->name == "music_sunny_loop") music = clip;
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 6.0f);
    EXPECT_LE(peakOf(*music), 0.65f);
    // Round the loop point the wave moves no more than it does anywhere else.
    const std::vector<float> s = music->samples();
    // When the clip loops, the last sample is followed directly by the first, so this is the one
    // step largestStep can't see.
    const float wrap = std::fabs(s.front() - s.back());
    EXPECT_LE(wrap, largestStep(*music));
    EXPECT_LT(largestStep(*music), 0.2f);
}

TEST_F(GameSoundsTest, ClipsAreTheSameEveryRun) {
    const auto a = GameSounds::makeClips();
    const auto b = GameSounds::makeClips();
    ASSERT_EQ(a.size(), b.size());
    // Compares whole sample buffers, so noise drawn from an unseeded source would fail here.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->pcm(), b[i]->pcm()) << a[i]->name;
}

TEST_F(GameSoundsTest, ClipsAreSynthesisedOnFirstNeedWithTheLengthsTheyPromised) {
    // Takes a new set and not GameSounds::clips(), whose clips may already have been synthesised
    // by an earlier test.
    const auto clips = GameSounds::makeClips();
    std::vector<int> promised;
    for (const eng::ClipHandle& clip : clips) {
        EXPECT_FALSE(clip->ready()) << clip->name;  // a run nobody hears never pays for them
        // The frame count is read before any samples exist. The loop below then calls pcm(), which
        // makes them, and compares the real size with this promise.
        promised.push_back(clip->frames());
    }
    for (std::size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(clips[i]->pcm().size(), static_cast<std::size_t>(promised[i])) << clips[i]->name;
}

TEST_F(GameSoundsTest, EveryWorldOfTheProcessSharesOneSetOfClips) {
    const auto& first = GameSounds::clips();
    // Compares addresses, so it is the same container and not an equal copy.
    EXPECT_EQ(&first, &GameSounds::clips());
    eng::World a, b;
    GameSounds::addClips(a.requireSystem<eng::AudioMixer>());
    GameSounds::addClips(b.requireSystem<eng::AudioMixer>());
    const eng::ClipHandle music = a.system<eng::AudioMixer>()->clip("music_sunny_loop");
    ASSERT_TRUE(music);
    // Each world has its own mixer, yet both hand out the same clip, so its samples are made once
    // for the two.
    EXPECT_EQ(music, b.system<eng::AudioMixer>()->clip("music_sunny_loop"));
    EXPECT_NE(std::find(first.begin(), first.end(), music), first.end());
}

TEST_F(GameSoundsTest, TheBuiltManagerPlaysEverySoundAndTheMusic) {
    eng::World world;
    auto& sink = world.requireSystem<eng::AudioMixer>().emplaceSink<eng::RecordingSink>();
    eng::GameObject& root = game::buildSoundManager(world);
    ASSERT_EQ(SoundManager::Instance.get(), root.getComponent<SoundManager>());
    EXPECT_TRUE(root.persistent());

    for (int i = 0; i < game::kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        // The background music goes through PlayBG and the BgSound source instead, which is tested
        // below.
        if (type == SoundType::BG) continue;
        // Emptied before each call so that the one event counted belongs to this type.
        sink.events.clear();
        SoundManager::Instance->PlayOnShot(type, 1);
        ASSERT_EQ(sink.events.size(), 1u) << i;
        EXPECT_EQ(sink.events[0].kind, eng::AudioEvent::Kind::OneShot) << i;
        EXPECT_EQ(sink.events[0].object, "OneShotSound") << i;
    }
    SoundManager::Instance->PlayBG(SoundType::BG, 0.25f);
    // Gives the mixer time to produce output, without which the sink would have no peak to
    // measure.
    world.runFor(1.0, kFrame);
    EXPECT_TRUE(SoundManager::Instance->BgSound->isPlaying());
    EXPECT_EQ(SoundManager::Instance->BgSound->clipName, "music_sunny_loop");
    EXPECT_GT(sink.peak(), 0.05f);  // something reached the output
    EXPECT_LE(sink.peak(), 1.0f);
}
