/*
 * Runs a table of cases through the two lookups of a part group: the one that asks for a variant,
 * and the one that reads which variant a mould shows. Each case builds a fresh mould and group,
 * sets the switches and compares the answers by name.
 */
#include "game/cakes/CupItems.h"

#include <gtest/gtest.h>

#include "game/cakes/CakeState.h"

using game::CupItems;
using game::CupType;
using game::kNoPart;
using game::ObjectType;
using game::PartId;

namespace {

// Which variant a group answers, for every way its two parts can be present and shown.
TEST(CupItems, AnswersTheVariantAskedForOrShown) {
    struct Case {
        const char* what;
        bool hasGood, goodOn, hasBad, badOn;
        bool inHiddenMould;
        const char* forBad;  // GetObj(Bad)
        const char* shown;   // GetObjectByHierachy()
    };
    // Asking for Bad falls back to Good when there is no bad part, but asking for Good has no
    // fallback. The shown lookup prefers Good unless only Bad is showing; in a hidden mould a
    // switched-on Bad does not count, so the answer is Good.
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
    constexpr PartId kGood = 3, kBad = 7;
    for (const Case& c : cases) {
        CupType mould;
        mould.shown = !c.inHiddenMould;
        CupItems items;
        if (c.hasGood) items.Good = kGood;
        if (c.hasBad) items.Bad = kBad;
        // Absent variants are passed too, always with false.
        mould.setOn(items.Good, c.goodOn);
        mould.setOn(items.Bad, c.badOn);
        auto nameOf = [](PartId p) { return p == kGood ? "Good" : p == kBad ? "Bad" : p == kNoPart ? "none" : "?"; };
        EXPECT_STREQ(nameOf(items.GetObj(ObjectType::Bad)), c.forBad) << c.what;
        EXPECT_STREQ(nameOf(items.GetObj(ObjectType::Good)), c.hasGood ? "Good" : "none") << c.what;
        EXPECT_STREQ(nameOf(items.GetObjectByHierachy(mould)), c.shown) << c.what;
    }
}

}  // namespace
