#include "game/ending/CoinsGenerator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/device/Device.h"
#include "engine/sound/AudioMixer.h"
#include "engine/sound/RecordingSink.h"
#include "game/ending/MoveCoins.h"
#include "game/services/Fakes.h"
#include "tests/game/ending/CashScene.h"

using game::CoinsGenerator;
using game::MoveCoins;

namespace {

constexpr float kFrame = 1.0f / 60;

// The canvas fountain as the game has it: a coin template (flight of about
// 0.8 s in all), a fountain with a pool, and the coin counter as its default
// destination. Sounds and vibrations are recorded.
struct CoinsGeneratorTest : ::testing::Test {
    game::testing::CashScene scene;
    eng::World& world = scene.world;
    game::testing::ServiceFakes services;
    eng::Device& device = world.addSystem<eng::Device>(eng::DeviceFacts{});
    eng::AudioMixer& mixer = world.requireSystem<eng::AudioMixer>();
    eng::RecordingSink& sink = mixer.emplaceSink<eng::RecordingSink>();
    eng::GameObject& counter = scene.uiObject("Counter", {250, 700});
    CoinsGenerator* fountain = nullptr;

    CoinsGenerator& makeFountain(int poolSize) {
        eng::GameObject& coinRoot = world.createUnderConstruction("Coin");
        coinRoot.addComponent<eng::RectTransform>();
        auto& coin = coinRoot.addComponent<MoveCoins>();
        coin.Delay = 0.1f;
        coin.behavior = eng::AnimationCurve::linear(0, 0, 1, 1);
        world.markTemplate(coinRoot);

        eng::GameObject& o = scene.uiObject("CashOnCanvas", {-100, -200});
        fountain = &o.addComponent<CoinsGenerator>();
        fountain->coin1 = coin;
        fountain->endingPosition = counter.transform();
        fountain->totalNumOfCoins = 4;
        fountain->PollingArray.resize(static_cast<std::size_t>(poolSize));
        scene.frames(1);
        return *fountain;
    }

    void makeSoundManager() {
        mixer.addClip(eng::AudioClip::tone("coins", 880, 0.2f));
        eng::GameObject& root = world.createUnderConstruction("SoundManager");
        auto& source = world.createUnderConstruction("OneShotSound", &root.transform()).addComponent<eng::AudioSource>();
        source.playOnAwake = false;
        auto& manager = root.addComponent<game::SoundManager>();
        manager.soundData = {{game::SoundType::CashMove, {"coins"}, true}};
        manager.OneShotSound = source;
        world.finishConstruction(root);
    }

    // Steps `seconds` of game time and counts every coin that left the fountain
    // (each inactive -> active change of a pool entry).
    int coinsSentDuring(float seconds) {
        std::vector<bool> was(fountain->PollingArray.size(), false);
        for (std::size_t i = 0; i < was.size(); ++i) was[i] = fountain->PollingArray[i]->gameObject().activeSelf();
        int sent = 0;
        for (int f = 0; f < static_cast<int>(seconds / kFrame + 0.5f); ++f) {
            world.step(kFrame);
            for (std::size_t i = 0; i < was.size(); ++i) {
                const bool now = fountain->PollingArray[i]->gameObject().activeSelf();
                sent += now && !was[i];
                was[i] = now;
            }
        }
        return sent;
    }

    int activeCoins() const {
        int n = 0;
        for (auto& coin : fountain->PollingArray) n += coin->gameObject().activeSelf();
        return n;
    }
};

}  // namespace

TEST_F(CoinsGeneratorTest, BurstSizeComesFromTheCallOrTheLastOneGiven) {
    makeFountain(10);
    struct Call {
        int coins;
        int sent;
        int kept;
    };
    // Designer count 4; an explicit count replaces it for later bursts too.
    for (const Call c : {Call{-1, 4, 4}, Call{1, 1, 1}, Call{-1, 1, 1}, Call{6, 6, 6}, Call{-1, 6, 6}, Call{0, 0, 0}}) {
        fountain->Generate(nullptr, c.coins);
        EXPECT_EQ(coinsSentDuring(2.0f), c.sent) << "Generate(none, " << c.coins << ")";
        EXPECT_EQ(fountain->totalNumOfCoins, c.kept);
        EXPECT_EQ(activeCoins(), 0);
    }
}

TEST_F(CoinsGeneratorTest, DryPoolEndsTheBurstAndLaterCoinsAreNotMadeUp) {
    makeFountain(2);
    const std::size_t objects = world.objectCount();
    fountain->Generate(nullptr, 12);
    // Coins leave every 0.125 s and stay out about 0.8 s: the third finds no free slot,
    // and the coins that come back later are not used for the rest of the burst.
    EXPECT_EQ(coinsSentDuring(3.0f), 2);
    EXPECT_EQ(world.objectCount(), objects);

    fountain->Generate(nullptr, 2);  // a new burst finds the pool free again
    EXPECT_EQ(coinsSentDuring(2.0f), 2);
}

TEST_F(CoinsGeneratorTest, BurstWaitsInitDelayThenOneIntervalPerCoin) {
    makeFountain(4);
    fountain->InitDelay = 0.5f;
    fountain->Generate(nullptr, 1);
    EXPECT_EQ(coinsSentDuring(0.6f), 0);
    EXPECT_EQ(coinsSentDuring(0.05f), 1);  // 0.625 s: InitDelay + waitInGenerate
}

TEST_F(CoinsGeneratorTest, OneCoinFromTheCanvasFountainEndsAtTheCounter) {
    makeFountain(4);
    fountain->Generate(nullptr, 1);
    MoveCoins& coin = *fountain->PollingArray[0];
    eng::Vec3 lastSeen{0};
    for (int f = 0; f < 120 && (f < 10 || coin.gameObject().activeSelf()); ++f) {
        if (coin.gameObject().activeSelf()) lastSeen = coin.transform().position();
        world.step(kFrame);
    }
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_EQ(coin.target.get(), &counter.transform());
    const eng::Vec3 end = counter.transform().position();
    EXPECT_NEAR(lastSeen.x, end.x, 1e-3f);
    EXPECT_NEAR(lastSeen.y, end.y, 1e-3f);
}

TEST_F(CoinsGeneratorTest, CoinsAppearInTheSquareAroundTheFountainHeadingForTheGivenTarget) {
    makeFountain(8);
    fountain->randomDifference = 40;
    eng::GameObject& chest = scene.uiObject("Chest", {0, 300});
    fountain->Generate(&chest.transform(), 8);
    std::vector<eng::Vec3> spots;
    std::vector<bool> was(8, false);
    for (int f = 0; f < 90; ++f) {
        world.step(kFrame);
        for (std::size_t i = 0; i < 8; ++i) {
            MoveCoins& coin = *fountain->PollingArray[i];
            const bool now = coin.gameObject().activeSelf();
            if (now && !was[i]) {  // just sent (the first coins are back in time for the last)
                spots.push_back(coin.transform().localPosition());
                EXPECT_EQ(coin.target.get(), &chest.transform());
            }
            was[i] = now;
        }
    }
    ASSERT_EQ(spots.size(), 8u);
    for (const eng::Vec3& p : spots) {
        EXPECT_LE(std::abs(p.x), 40.0f);
        EXPECT_LE(std::abs(p.y), 40.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
    EXPECT_NE(spots[0], spots[1]);
}

TEST_F(CoinsGeneratorTest, CashMovePlaysOncePerBurstAtAFifthOfFullVolume) {
    makeSoundManager();
    makeFountain(10);
    fountain->Generate(nullptr, 6);
    coinsSentDuring(2.0f);
    fountain->Generate(nullptr, -1);
    coinsSentDuring(2.0f);
    const eng::AudioEvent cashMove{eng::AudioEvent::Kind::OneShot, "coins", 0.2f, "OneShotSound", false};
    EXPECT_EQ(sink.events, (std::vector<eng::AudioEvent>{cashMove, cashMove}));
}

TEST_F(CoinsGeneratorTest, VibratesTwentyMillisecondsWhenTheSettingAndTheDeviceAllow) {
    makeFountain(2);
    struct Case {
        int setting;
        float ramGb;
        std::vector<int> pulses;
    };
    for (const Case& c : {Case{1, 4.0f, {20}}, Case{1, 2.5f, {20}}, Case{1, 2.4f, {}}, Case{0, 4.0f, {}}}) {
        game::GameData::SetVibration(c.setting);
        services.ads.ram = c.ramGb;
        device.clearVibrations();
        fountain->Generate(nullptr, 1);
        std::vector<int> pulses;
        for (const eng::VibrationRecord& v : device.vibrations()) pulses.push_back(v.milliseconds);
        EXPECT_EQ(pulses, c.pulses) << "setting " << c.setting << ", " << c.ramGb << " GB";
    }
}

TEST_F(CoinsGeneratorTest, DeactivatedFountainTakesItsFlyingCoinsBack) {
    makeFountain(4);
    fountain->Generate(nullptr, 3);
    coinsSentDuring(0.5f);
    ASSERT_EQ(activeCoins(), 3);
    fountain->gameObject().setActive(false);
    EXPECT_EQ(activeCoins(), 0);

    fountain->gameObject().setActive(true);
    fountain->Generate(nullptr, 3);
    EXPECT_EQ(coinsSentDuring(2.0f), 3);
    EXPECT_EQ(activeCoins(), 0);
}
