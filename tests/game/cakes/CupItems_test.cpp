#include "game/cakes/CupItems.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using game::CupItems;
using game::ObjectType;

namespace {

// Which variant a group answers, for every way its two parts can be present and shown.
TEST(CupItems, AnswersTheVariantAskedForOrShown) {
    eng::World world;
    eng::GameObject& mould = world.createObject("Mould");
    eng::GameObject& hiddenMould = world.createObject("HiddenMould");
    hiddenMould.setActive(false);

    struct Case {
        const char* what;
        bool hasGood, goodOn, hasBad, badOn;
        bool inHiddenMould;
        const char* forBad;  // GetObj(Bad)
        const char* shown;   // GetObjectByHierachy()
    };
    const Case cases[] = {
        {"both present, good shown", true, true, true, false, false, "Bad", "Good"},
        {"both present, bad shown", true, false, true, true, false, "Bad", "Bad"},
        {"both present and shown", true, true, true, true, false, "Bad", "Good"},
        {"both present, neither shown", true, false, true, false, false, "Bad", "Good"},
        {"no bad variant", true, false, false, false, false, "Good", "Good"},
        {"no good variant, bad shown", false, false, true, true, false, "Bad", "Bad"},
        {"no good variant, bad hidden", false, false, true, false, false, "Bad", "none"},
        {"neither variant", false, false, false, false, false, "none", "none"},
        {"bad switched on in a hidden mould", true, false, true, true, true, "Bad", "Good"},
    };
    for (const Case& c : cases) {
        eng::Transform* holder = c.inHiddenMould ? &hiddenMould.transform() : &mould.transform();
        CupItems items;
        if (c.hasGood) {
            items.Good = &world.createObject("Good", holder);
            items.Good->setActive(c.goodOn);
        }
        if (c.hasBad) {
            items.Bad = &world.createObject("Bad", holder);
            items.Bad->setActive(c.badOn);
        }
        auto nameOf = [](const eng::GameObject* o) { return o ? o->name : std::string("none"); };
        EXPECT_EQ(nameOf(items.GetObj(ObjectType::Bad)), c.forBad) << c.what;
        EXPECT_EQ(nameOf(items.GetObj(ObjectType::Good)), c.hasGood ? "Good" : "none") << c.what;
        EXPECT_EQ(nameOf(items.GetObjectByHierachy()), c.shown) << c.what;
    }
}

}  // namespace
