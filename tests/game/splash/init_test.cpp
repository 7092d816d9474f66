/*
 * Checks the start-up component that picks a quality level and reports a memory class. The first
 * instance is kept across scene loads in a static; later copies do the same choosing and
 * reporting, then remove themselves.
 */
#include "game/splash/init.h"

#include <gtest/gtest.h>

#include "../services/Fakes.h"

namespace {

struct InitFixture : ::testing::Test {
    eng::World world;
    game::testing::ServiceFakes fakes;
    game::testing::FakeDevice device;
    game::testing::LogCapture log;

    // The static state outlives each test's world, so it is reset on both sides to keep tests
    // independent.
    void SetUp() override { game::init::ResetStatics(); }
    void TearDown() override { game::init::ResetStatics(); }

    game::init& startOne(const char* name) {
        auto& start = world.createObject(name).addComponent<game::init>();
        world.step(1.0f / 60);
        return start;
    }
};

}  // namespace

TEST(init, QualityAndMemoryClassFollowTheDevice) {
    struct Row {
        int memoryMB;
        int quality;                      // from Ram = MB / 1024
        std::optional<std::string> ram;   // the "RAM" event's class
    };
    // The round values 1000, 2000, 3000 and 4000 MB fall between classes and give none. Quality
    // steps up just above 2.5 GB (2560 MB is still 0, 2561 is 1) and at exactly 6 GB (6144 MB is
    // 2).
    const Row rows[] = {
        {999, 0, "_1"},     {1000, 0, std::nullopt}, {1001, 0, "1_2"},         {2000, 0, std::nullopt},
        {2560, 0, "2_3"},   {2561, 1, "2_3"},        {3000, 1, std::nullopt}, {3072, 1, "3_4"},
        {4000, 1, std::nullopt}, {4001, 1, "4_"},    {6143, 1, "4_"},         {6144, 2, "4_"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.memoryMB);
        EXPECT_EQ(game::init::QualityFor(static_cast<float>(r.memoryMB) / 1024.0f), r.quality);
        EXPECT_EQ(game::init::RamClass(r.memoryMB), r.ram);
    }
}

TEST_F(InitFixture, OneSurvivesSceneLoadsAndEveryCopyChoosesAndReports) {
    device.memoryMb = 3072;
    fakes.ads.ram = 3.0f;
    game::init& first = startOne("init");
    EXPECT_EQ(game::init::instant.get(), &first);
    EXPECT_EQ(game::init::QualityLevel(), 1);
    EXPECT_EQ(fakes.analytics.lines(), (std::vector<std::string>{"Extras RAM 3_4"}));

    world.registerScene("next", [](eng::World&) {});
    world.loadSceneNow("next");
    ASSERT_TRUE(game::init::instant) << "the first one outlives the load";

    device.memoryMb = 4000;  // exactly 4000 MB: no class, no event
    // Differs from the device's 4000 MB on purpose: quality follows the ad service's figure, while
    // the event follows the device's.
    fakes.ads.ram = 6.0f;
    game::init& copy = startOne("init copy");
    EXPECT_EQ(game::init::QualityLevel(), 2) << "the copy still chooses";
    EXPECT_EQ(fakes.analytics.lines().size(), 1u);
    // The copy's object goes away in this step, so the "copy" reference must not be used
    // afterwards.
    world.step(1.0f / 60);
    EXPECT_EQ(game::init::instant.get(), &first);
    EXPECT_EQ(world.find("init copy"), nullptr) << "the copy removed its object";
    (void)copy;
}
