/*
 * Tests a component that clones notes from a list as its own children, one at creation and then
 * one after each pause of 1 or 2 seconds. Drops are detected by watching the child count while the
 * world is stepped.
 */
#include "game/ending/CashRain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/World.h"

using game::CashRain;

namespace {

struct CashRainTest : ::testing::Test {
    eng::World world{eng::WorldConfig{7, nullptr}};

    eng::GameObject& note(const char* name) {
        eng::GameObject& o = world.createUnderConstruction(name);
        world.markTemplate(o);
        return o;
    }
    // The list and pose are set before construction finishes, because the first note already falls
    // then. The odd depth and rotation show that clones take neither from the rain.
    CashRain& makeRain(std::vector<eng::Ref<eng::GameObject>> notes) {
        eng::GameObject& o = world.createUnderConstruction("Rain");
        o.transform().setPosition({3, 4, 5});
        o.transform().setEulerAngles({0, 90, 30});
        auto& rain = o.addComponent<CashRain>();
        rain.cash = std::move(notes);
        world.finishConstruction(o);
        return rain;
    }
};

}  // namespace

TEST_F(CashRainTest, DropsANoteAtOnceThenEveryOneOrTwoSeconds) {
    CashRain& rain = makeRain({note("Note A"), note("Note B")});
    std::vector<double> dropTimes{0};
    std::set<std::string> names;
    std::size_t seen = rain.transform().childCount();
    ASSERT_EQ(seen, 1u);  // the first note falls when the rain is created
    for (int f = 0; f < 60 * 30; ++f) {
        world.step(1.0f / 60);
        if (rain.transform().childCount() != seen) {
            // Allows only one new note per frame, and none may vanish.
            ASSERT_EQ(rain.transform().childCount(), seen + 1);
            seen = rain.transform().childCount();
            dropTimes.push_back(world.time().time);
        }
    }
    std::set<long> gaps;
    // Frames end slightly past the due time, so gaps are rounded to whole seconds. Set equality
    // also demands that both lengths occur.
    for (std::size_t i = 1; i < dropTimes.size(); ++i) gaps.insert(std::lround(dropTimes[i] - dropTimes[i - 1]));
    EXPECT_EQ(gaps, (std::set<long>{1, 2}));

    for (eng::Transform* child : rain.transform().children()) {
        names.insert(child->gameObject().name);
        // Two units above, on the z = 0 plane, unrotated (through a rotated parent: a hair of rounding).
        EXPECT_LT(glm::length(child->position() - eng::Vec3(3, 6, 0)), 1e-5f);
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_GT(std::abs(glm::dot(child->rotation(), eng::math::identity())), 1 - 1e-6f);
        EXPECT_FALSE(child->gameObject().isTemplate());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Note A", "Note B"}));
}

TEST_F(CashRainTest, EmptyOrBrokenListDropsNothingAndKeepsRunning) {
    CashRain& empty = makeRain({});
    CashRain& gone = makeRain({eng::Ref<eng::GameObject>()});
    // Longer than two of the longest pauses, so failed drops are followed by further attempts.
    world.runFor(5.0);
    EXPECT_EQ(empty.transform().childCount(), 0u);
    EXPECT_EQ(gone.transform().childCount(), 0u);
    EXPECT_EQ(gone.DropOne(), nullptr);
}
