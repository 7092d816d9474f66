/*
 * Runs a SoundManager in a small world and judges it by the events that reach a recording sink. A
 * test builds its manager with makeManager, calls PlayOnShot, PlayBG or StopBG directly or through
 * Cues, and compares what takeEvents returns with the sounds expected. Game time moves when a test
 * steps frames, and that is what lets a shut entry open again after 0.1 s. The manager is also
 * reachable through the static Instance, which outlives a world, so the fixture resets it before
 * and after a test.
 */
#include "game/presentation/SoundManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/sound/AudioMixer.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/RecordingSink.h"
#include "game/data/GameData.h"
#include "game/runner/Cues.h"
#include "game/services/Fakes.h"

using eng::AudioEvent;
using game::GameData;
using game::SoundClass;
using game::SoundManager;
using game::SoundType;

namespace {

// The trailing true leaves the gate open, so the first PlayOnShot on a fresh entry is heard.
SoundClass entry(SoundType type, std::vector<std::string> clips) { return {type, std::move(clips), true}; }

constexpr float kFrame = 1.0f / 60;

// A manager as the scene has it: two silent-on-awake sources under one root,
// clips in the mixer's library, every sound recorded.
struct SoundManagerTest : ::testing::Test {
    // Must stay the first member: mixer and sink are references obtained from the world, and
    // members are initialised in declaration order.
    eng::World world;
    eng::AudioMixer& mixer = world.requireSystem<eng::AudioMixer>();
    eng::RecordingSink& sink = mixer.emplaceSink<eng::RecordingSink>();

    void SetUp() override {
        // A manager that finds another one registered removes itself, so an instance left by an
        // earlier test would cost this one its manager.
        SoundManager::ResetInstance();
        // An entry naming a clip outside this list counts as missing from the library.
        for (const char* name : {"hit_a", "hit_b", "coin", "tune", "tune_2"})
            mixer.addClip(eng::AudioClip::tone(name, 440, 0.5f));
    }
    void TearDown() override { SoundManager::ResetInstance(); }

    SoundManager& makeManager(const char* name, std::vector<SoundClass> data) {
        // The root stays under construction until the data and both sources are assigned, so
        // finishConstruction meets a complete manager.
        eng::GameObject& root = world.createUnderConstruction(name);
        auto source = [&](const char* child) -> eng::AudioSource& {
            auto& s = world.createUnderConstruction(child, &root.transform()).addComponent<eng::AudioSource>();
            s.playOnAwake = false;
            return s;
        };
        eng::AudioSource& shots = source("OneShotSound");
        eng::AudioSource& music = source("BgSound");
        auto& manager = root.addComponent<SoundManager>();
        manager.soundData = std::move(data);
        manager.OneShotSound = shots;
        manager.BgSound = music;
        world.finishConstruction(root);
        return manager;
    }

    // The source name repeats the child name used in makeManager, so a match also shows that the
    // shot went through the one-shot source and not the music source.
    static AudioEvent oneShot(const std::string& clip, float volume) {
        return {AudioEvent::Kind::OneShot, clip, volume, "OneShotSound", false};
    }
    // Copies the events and then empties the sink, so a call returns what was recorded since the
    // previous one. Tests also call it and ignore the result to drop events they do not want to
    // compare.
    std::vector<AudioEvent> takeEvents() {
        auto events = sink.events;
        sink.events.clear();
        return events;
    }
};

const std::vector<SoundClass> kOneHitEntry = {entry(SoundType::Hit, {"hit_a"}), entry(SoundType::CashPickup, {"coin"})};
// Two entries share a type but have a gate each, so a second Hit in the same frame can still sound
// through the other entry.
const std::vector<SoundClass> kTwoHitEntries = {entry(SoundType::Hit, {"hit_a"}), entry(SoundType::Hit, {"hit_b"})};

}  // namespace

// --- The 0.1 s gate ---

TEST_F(SoundManagerTest, GateLetsEachEntrySoundOncePerFrameAndOthersPass) {
    struct Case {
        const char* what;
        std::vector<SoundClass> data;
        std::vector<SoundType> calls;
        std::vector<AudioEvent> heard;
    };
    // No frame runs between the calls of a row, so a shut gate stays shut. In the second row the
    // first call plays hit_a and shuts entry 0, the second call finds entry 1 open and plays
    // hit_b, and the third finds both shut and plays nothing.
    const std::vector<Case> cases = {
        {"one entry, two calls", kOneHitEntry, {SoundType::Hit, SoundType::Hit}, {oneShot("hit_a", 1)}},
        {"two entries, three calls", kTwoHitEntries, {SoundType::Hit, SoundType::Hit, SoundType::Hit},
         {oneShot("hit_a", 1), oneShot("hit_b", 1)}},
        {"a gated type does not block another", kOneHitEntry,
         {SoundType::Hit, SoundType::Hit, SoundType::CashPickup}, {oneShot("hit_a", 1), oneShot("coin", 1)}},
        {"a type with no entry plays nothing", kOneHitEntry, {SoundType::KeyPick}, {}},
    };
    for (const Case& c : cases) {
        // The managers of earlier rows still live in this world, so the instance is released by
        // hand to let this row's manager take it.
        SoundManager::ResetInstance();
        SoundManager& manager = makeManager(c.what, c.data);
        for (SoundType type : c.calls) manager.PlayOnShot(type, 1);
        EXPECT_EQ(takeEvents(), c.heard) << c.what;
    }
}

TEST_F(SoundManagerTest, GateOpensAgainAfterATenthOfASecond) {
    SoundManager& manager = makeManager("SoundManager", kOneHitEntry);
    manager.PlayOnShot(SoundType::Hit, 1);
    world.runFrames(5, kFrame);  // 0.083 s: still shut
    manager.PlayOnShot(SoundType::Hit, 1);
    // The single event belongs to the first call. Taking it here also empties the sink for the
    // comparison after the gate opens.
    EXPECT_EQ(takeEvents().size(), 1u);
    EXPECT_FALSE(manager.soundData[0].canSound);

    // The sixth frame brings the total to 6/60 s, so this pins the opening to the frame that
    // reaches 0.1 s, not a later one.
    world.runFrames(1, kFrame);  // 0.1 s
    EXPECT_TRUE(manager.soundData[0].canSound);
    manager.PlayOnShot(SoundType::Hit, 1);
    EXPECT_EQ(takeEvents(), (std::vector<AudioEvent>{oneShot("hit_a", 1)}));
}

TEST_F(SoundManagerTest, VolumeIsTheSoundSettingTimesTheFactorAndOffStillClosesTheGate) {
    struct Case {
        int soundSetting;
        float vol;
        float heard;
    };
    // The expected volume is the product: 1 x 0.5 gives 0.5, and 0 x 0.7 gives 0. A product of 0
    // still counts as a play, so one event is recorded and the gate shuts.
    for (const Case c : {Case{1, 1.0f, 1.0f}, Case{1, 0.5f, 0.5f}, Case{1, 0.2f, 0.2f}, Case{0, 1.0f, 0.0f},
                         Case{0, 0.7f, 0.0f}}) {
        SoundManager::ResetInstance();
        GameData::SetSoundVolume(c.soundSetting);
        SoundManager& manager = makeManager("SoundManager", kOneHitEntry);
        manager.PlayOnShot(SoundType::Hit, c.vol);
        manager.PlayOnShot(SoundType::Hit, c.vol);  // gated either way
        const auto events = takeEvents();
        // An assertion, not an expectation, because the next line indexes the first event and
        // would read past an empty list.
        ASSERT_EQ(events.size(), 1u) << c.soundSetting << " x " << c.vol;
        EXPECT_FLOAT_EQ(events[0].volume, c.heard) << c.soundSetting << " x " << c.vol;
        EXPECT_FALSE(manager.soundData[0].canSound);
    }
}

TEST_F(SoundManagerTest, EachPlayPicksOneOfTheEntrysClips) {
    SoundManager& manager = makeManager("SoundManager", {entry(SoundType::Hit, {"hit_a", "hit_b", "coin"})});
    std::set<std::string> heard;
    // Six frames between plays reopen the gate, so all 60 calls sound. With an even pick among
    // three clips, the chance of missing a given one is (2/3)^60, about 3 in 10^11, so the test
    // does not depend on a seed.
    for (int i = 0; i < 60; ++i) {
        manager.PlayOnShot(SoundType::Hit, 1);
        world.runFrames(6, kFrame);
    }
    for (const AudioEvent& e : sink.events)
        if (e.kind == AudioEvent::Kind::OneShot) heard.insert(e.clip);
    EXPECT_EQ(heard, (std::set<std::string>{"hit_a", "hit_b", "coin"}));
}

TEST_F(SoundManagerTest, AnEntryWithoutClipsIsReportedAndPlaysNothing) {
    // Capture starts before the manager exists, so the report is caught whether it is made on
    // waking or on playing.
    game::testing::LogCapture log;
    SoundManager& manager = makeManager("SoundManager", {entry(SoundType::Hit, {})});
    manager.PlayOnShot(SoundType::Hit, 1);
    // PlayBG accepts the Hit type as well, which takes the same empty entry through the music
    // path.
    manager.PlayBG(SoundType::Hit, 1);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(log.anyErrorContains("soundData[0] (Hit) has no clips"));
}

// --- Background music ---

TEST_F(SoundManagerTest, PlayBGStartsTheLoopFromTheStartAtTheSettingTimesTheFactor) {
    GameData::SetSoundVolume(1);
    SoundManager& manager = makeManager("SoundManager", {entry(SoundType::BG, {"tune"})});
    manager.soundData[0].canSound = false;  // the gate does not apply to music
    manager.PlayBG(SoundType::BG, 0.25f);
    EXPECT_TRUE(manager.BgSound->isPlaying());
    EXPECT_TRUE(manager.BgSound->loop);
    EXPECT_FLOAT_EQ(manager.BgSound->volume, 0.25f);
    EXPECT_EQ(manager.BgSound->clipName, "tune");

    world.runFrames(3, kFrame);
    // PlayBG reads the setting afresh: 0 x 0.25 gives 0, yet the clip is still started and
    // recorded.
    GameData::SetSoundVolume(0);
    manager.PlayBG(SoundType::BG, 0.25f);  // playing already: starts again, now silent
    EXPECT_FLOAT_EQ(manager.BgSound->volume, 0.0f);
    const auto events = takeEvents();
    ASSERT_EQ(events.size(), 2u);
    // Only the kind is compared here, because the first PlayBG starts the source before it sets
    // the loop flag. The second event below finds the flag already set and can be compared whole.
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Play);
    EXPECT_EQ(events[1], (AudioEvent{AudioEvent::Kind::Play, "tune", 0.0f, "BgSound", true}));
}

TEST_F(SoundManagerTest, MusicCallsThatFindNothingLeaveTheMusicAsItWas) {
    SoundManager& manager = makeManager("SoundManager", {entry(SoundType::BG, {"tune"})});
    manager.StopBG();  // nothing plays: nothing happens
    EXPECT_TRUE(takeEvents().empty());

    manager.PlayBG(SoundType::BG, 0.25f);
    // Drops the Play event, so the next check sees just what the call without an entry adds.
    takeEvents();
    manager.PlayBG(SoundType::Fail, 1);  // no entry
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(manager.BgSound->isPlaying());
    EXPECT_EQ(manager.BgSound->clipName, "tune");
    EXPECT_FLOAT_EQ(manager.BgSound->volume, 0.25f);

    manager.StopBG();
    EXPECT_FALSE(manager.BgSound->isPlaying());
    // A Stop event carries volume 0 and no loop flag, although the source was looping at 0.25.
    EXPECT_EQ(takeEvents(), (std::vector<AudioEvent>{{AudioEvent::Kind::Stop, "tune", 0, "BgSound", false}}));
}

TEST_F(SoundManagerTest, PlayBGUsesTheFirstEntryOfTheType) {
    SoundManager& manager = makeManager("SoundManager", {entry(SoundType::BG, {"tune"}), entry(SoundType::BG, {"tune_2"})});
    // Repeated because a random choice between the two entries would give tune five times running
    // in 1 of 32 runs. Unlike one-shots, music does not move on to the next entry of its type.
    for (int i = 0; i < 5; ++i) {
        manager.PlayBG(SoundType::BG, 1);
        EXPECT_EQ(manager.BgSound->clipName, "tune");
    }
}

TEST_F(SoundManagerTest, AMusicClipMissingFromTheLibraryIsReportedAndChangesNothing) {
    game::testing::LogCapture log;
    SoundManager& manager = makeManager("SoundManager", {entry(SoundType::BG, {"tune"}), entry(SoundType::Fail, {"nope"})});
    manager.PlayBG(SoundType::BG, 0.5f);
    // The clip has to be looked up before the source is touched, otherwise the failed call would
    // cut off the tune already playing.
    manager.PlayBG(SoundType::Fail, 1);
    EXPECT_TRUE(log.anyErrorContains("soundData[1] (Fail) names clip 'nope'"));
    EXPECT_EQ(manager.BgSound->clipName, "tune");
    EXPECT_TRUE(manager.BgSound->isPlaying());
}

// --- One manager for the process ---

TEST_F(SoundManagerTest, ALaterManagerRemovesItselfAndTheFirstOutlivesSceneLoads) {
    std::vector<SoundManager*> made;
    // Each load builds another manager, so the second load creates a rival while the first still
    // holds Instance.
    world.registerScene("game", [&](eng::World&) { made.push_back(&makeManager("SoundManager", kOneHitEntry)); });
    world.loadSceneNow("game");
    SoundManager* first = made[0];
    EXPECT_EQ(SoundManager::Instance.get(), first);
    first->PlayOnShot(SoundType::Hit, 1);  // gate shut across the load

    world.loadSceneNow("game");
    // The Ref is taken before any frame runs. It reads empty once its target is destroyed, whereas
    // the raw pointer in made would dangle.
    eng::Ref<SoundManager> second = made[1];
    EXPECT_EQ(SoundManager::Instance.get(), first);
    // Six frames serve two checks: the later manager is gone by then, and the 0.1 s of the shot
    // fired before the load has passed.
    world.runFrames(6, kFrame);
    EXPECT_TRUE(second.empty());
    ASSERT_EQ(world.findObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(first->soundData[0].canSound);  // the re-arm ran on the surviving manager

    takeEvents();
    SoundManager::Instance->PlayOnShot(SoundType::Hit, 1);
    EXPECT_EQ(takeEvents(), (std::vector<AudioEvent>{oneShot("hit_a", 1)}));
}

TEST_F(SoundManagerTest, InstanceReadsEmptyOnceTheManagerIsDestroyed) {
    SoundManager& manager = makeManager("SoundManager", kOneHitEntry);
    EXPECT_EQ(SoundManager::Instance.get(), &manager);
    eng::destroy(manager.gameObject());
    // The destruction needs a frame to be carried out before Instance is read.
    world.runFrames(1, kFrame);
    EXPECT_TRUE(SoundManager::Instance.empty());
    // No ResetInstance here: an emptied Instance must be free for the next manager to claim.
    SoundManager& next = makeManager("SoundManager", kOneHitEntry);
    EXPECT_EQ(SoundManager::Instance.get(), &next);
}

TEST_F(SoundManagerTest, ReactivatedManagerDoesNotKeepAGateShutForever) {
    SoundManager& manager = makeManager("SoundManager", kOneHitEntry);
    manager.PlayOnShot(SoundType::Hit, 1);
    manager.gameObject().setActive(false);  // ends the re-arm sequence
    // Ten frames, about 0.167 s, exceed the gate time, but the sequence that would open the gate
    // has ended. The shot after reactivation follows with no frame in between, so the gate must be
    // open at once.
    world.runFrames(10, kFrame);
    manager.gameObject().setActive(true);
    takeEvents();
    manager.PlayOnShot(SoundType::Hit, 1);
    EXPECT_EQ(takeEvents(), (std::vector<AudioEvent>{oneShot("hit_a", 1)}));
}

// The game's cues (Cues) are silent until a manager wakes, then sound exactly as
// the manager's own calls do, and are silent again once the manager is gone.
TEST_F(SoundManagerTest, CuesPlayThroughTheLiveManagerOnly) {
    // Removes whatever an earlier test installed, so the call below runs with no manager behind
    // it.
    game::Cues::install(nullptr);
    game::Cues::play(SoundType::Hit, 1);
    EXPECT_TRUE(takeEvents().empty());

    // Waking the manager is enough to connect the cues; the test makes no further install call.
    SoundManager& manager =
        makeManager("Sounds", {entry(SoundType::Hit, {"hit_a"}), entry(SoundType::BG, {"tune"})});
    takeEvents();
    auto settle = [&] {
        for (int i = 0; i < 12; ++i) world.step(kFrame);  // past the 0.1 s gate
    };
    // One shot, then the music started and stopped: the same list either way.
    auto play = [&](bool viaCues) {
        // Collects what the three calls record themselves. Events that appear while settle steps
        // the world are dropped by the takeEvents after it, so frame timing cannot make the two
        // lists differ.
        std::vector<AudioEvent> heard;
        auto keep = [&] {
            for (const AudioEvent& e : takeEvents()) heard.push_back(e);
        };
        viaCues ? game::Cues::play(SoundType::Hit, 0.5f) : manager.PlayOnShot(SoundType::Hit, 0.5f);
        keep();
        settle();
        takeEvents();
        viaCues ? game::Cues::current().startMusic(SoundType::BG, 0.25f) : manager.PlayBG(SoundType::BG, 0.25f);
        keep();
        viaCues ? game::Cues::current().stopMusic() : manager.StopBG();
        keep();
        settle();
        takeEvents();
        return heard;
    };
    // The first PlayBG plays before it sets the loop flag; start from a source that already loops.
    manager.PlayBG(SoundType::BG, 0.25f);
    manager.StopBG();
    settle();
    takeEvents();
    const std::vector<AudioEvent> throughCues = play(true);
    // Guards front() and keeps two empty lists from passing as equal.
    ASSERT_GE(throughCues.size(), 2u);
    EXPECT_EQ(throughCues.front(), oneShot("hit_a", 0.5f));
    EXPECT_EQ(throughCues, play(false));

    world.destroy(manager.gameObject());
    world.step(kFrame);
    takeEvents();
    // Both routes are tried after the manager is gone: current() must still return something that
    // can be called.
    game::Cues::play(SoundType::Hit, 1);
    game::Cues::current().stopMusic();
    EXPECT_TRUE(takeEvents().empty());
}
