/*
 * Runs the cake rules directly on a CakeState and compares two things: the list of steps a rule
 * returns and the parts left switched on. Both are turned into text, so a whole outcome fits in
 * one table cell. freshCake() gives every part a known number, which nameOf() turns back into a
 * name. Small factories wrap the rules as functions, so a table row can list the ones to run
 * first. The later tests follow one cake through several rules, to check its flags, its topping
 * slots and its hidden moulds.
 */
#include "game/cakes/CakeRules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The decoration rules on a bare state: no scene, no component. Each row is a
// cake that went through some gates, one more rule, and what it answered.
namespace {

using game::CakeState;
using game::CupColorLayer;
using game::CupType;
using game::kNoPart;
using game::ObjectType;
using game::PartId;
namespace rules = game::cakerules;

constexpr ObjectType Good = ObjectType::Good;
constexpr ObjectType Bad = ObjectType::Bad;
// freshCake() indexes partGroups() up to this count and the ids after the groups are derived from
// it, so it has to match the size of that table.
constexpr std::size_t kGroups = 39;
// The groups use ids 0 to 77, which leaves 78 for the germs and 79 and 80 for the rainbow creams.
constexpr PartId kBacteria = 2 * kGroups, kRainbow0 = kBacteria + 1, kRainbow1 = kBacteria + 2;

// A fresh cake of `moulds` moulds, the first on show: group i has parts 2i
// (good) and 2i + 1 (bad), then the germs and two rainbow creams; only the good
// cover is on.
CakeState freshCake(int moulds = 1) {
    CakeState cake;
    for (int k = 0; k < moulds; ++k) {
        CupType m;
        m.Name = "Mould" + std::to_string(k);
        m.shown = k == 0;
        // The table holds pointers to members, so the loop reaches each group of the mould without
        // naming it. Every mould gets the same ids, and what differs between moulds is which of
        // them are on.
        for (std::size_t i = 0; i < kGroups; ++i)
            m.*game::partGroups()[i].group = {static_cast<PartId>(2 * i), static_cast<PartId>(2 * i + 1)};
        m.bacteria = kBacteria;
        m.rainbowColor = {kRainbow0, kRainbow1};
        // Comes after the loop, since Cover.Good has its id only from then on.
        m.setOn(m.Cover.Good, true);
        cake.AllObjs.push_back(m);
    }
    return cake;
}

// The special ids are tested first because halving them would index past the group table: 78 / 2
// is 39, and the last group is 38. For the rest, halving gives the group and the remainder the
// variant, so 15 is the bad part of group 7.
std::string nameOf(PartId part) {
    if (part == kNoPart) return "none";
    if (part == kBacteria) return "bacteria";
    if (part == kRainbow0 || part == kRainbow1) return "rainbow" + std::to_string(part - kRainbow0);
    return std::string(game::partGroups()[part / 2].name) + (part % 2 ? ".Bad" : ".Good");
}

// The parts of the current mould switched on, by their own names.
std::string partsOn(const CakeState& cake) {
    // Walks the ids upwards, so the text doesn't depend on the order in which parts were switched
    // on. Each name is followed by a space, which the expected strings have to include.
    std::string out;
    for (PartId p = 0; p <= kRainbow1; ++p)
        if (cake.current()->isOn(p)) out += nameOf(p) + " ";
    return out;
}

std::string describe(const rules::Steps& steps) {
    using Kind = rules::Step::Kind;
    std::string out;
    // Both texts are prepared for each step whatever its kind, so s.sound must be a valid index
    // even in steps that play nothing.
    for (const rules::Step& s : steps) {
        char pulse[32];
        std::snprintf(pulse, sizeof pulse, "pulse %g %g", static_cast<double>(s.multiplyer), static_cast<double>(s.speed));
        // Indexed by the enum's value, so the order of the names has to follow the order of the
        // enum.
        const char* sounds[] = {"liquid", "machinePick", "PickBadObj"};
        char sound[32];
        std::snprintf(sound, sizeof sound, "sound %s %g", sounds[static_cast<int>(s.sound)], static_cast<double>(s.volume));
        // A tint prints its part only, so the expected strings say nothing about the colour.
        switch (s.kind) {
            case Kind::Pulse: out += pulse; break;
            case Kind::Spin: out += "spin"; break;
            case Kind::SlowDown: out += "slow"; break;
            case Kind::Particle: out += "particle " + nameOf(s.part); break;
            case Kind::CashLabel: out += std::string("cash ") + (s.quality == Good ? "Good" : "Bad"); break;
            case Kind::Sound: out += sound; break;
            case Kind::FillRise: out += "rise " + nameOf(s.part); break;
            case Kind::Tint: out += "tint " + nameOf(s.part); break;
        }
        // Added after the last step too, which is why the expected strings end in a comma and a
        // space.
        out += ", ";
    }
    return out;
}

using Rule = std::function<rules::Steps(CakeState&)>;
// Captures by value, here and in the factories below, because the returned rule outlives the call
// that made it.
Rule fill(ObjectType q) {
    return [q](CakeState& c) { return rules::Fill(c, q); };
}
Rule bake(ObjectType q) {
    return [q](CakeState& c) { return rules::Bake(c, q); };
}
Rule cream(ObjectType q, CupColorLayer layer = CupColorLayer::first) {
    return [q, layer](CakeState& c) { return rules::ChangeColor(c, eng::Color::white(), q, layer, true); };
}
Rule topping(rules::Topping t, ObjectType q) {
    return [t, q](CakeState& c) { return rules::AddTopping(c, t, q); };
}
Rule topper(rules::Topper t) {
    return [t](CakeState& c) { return rules::AddTopper(c, t); };
}
Rule rainbow(int pick) {
    return [pick](CakeState& c) {
        // Required by the call and then dropped; the table judges a rainbow by its steps and
        // parts.
        std::string problem;
        return rules::RainbowColor(c, Good, pick, problem);
    };
}
const Rule kBody = [](CakeState& c) { return rules::ChangeBreadColor(c, eng::Color::white(), Good, true); };
const Rule kChef = [](CakeState& c) { return rules::Chef(c); };
// Sets the part directly and leaves isFilled alone, which gives a burnt look that no fill led to.
// Chef must refuse that cake.
const Rule kBurnt = [](CakeState& c) {  // a burnt body shown, never filled
    c.current()->setOn(c.current()->Baked.Bad, true);
    return rules::Steps{};
};

// Every precondition of the decorations, failing and holding.
TEST(CakeRules, EachDecorationNeedsItsStepsFirst) {
    struct Row {
        const char* what;
        // Run in order to prepare the cake; their steps are thrown away.
        std::vector<Rule> before;
        Rule rule;
        std::string steps;   // "" when nothing happens (and then nothing changed)
        std::string partsOn;
    };
    const std::vector<Rule> baked = {fill(Good), bake(Good)};
    // Takes the first list by value, so `baked` itself stays as it is for the other rows.
    auto plus = [](std::vector<Rule> a, const std::vector<Rule>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Rule> creamed = plus(baked, {cream(Good)});
    // Baking switches Filled off and Baked on, so Filled is missing from the later rows. A rainbow
    // on a fresh cake shows the baked body with no fill or bake before it. The second cream layer
    // shows FilledCream2.Good but plays the particle of FilledCream1.Good.
    const Row rows[] = {
        {"fill a fresh cake", {}, fill(Good),
         "rise Filled.Good, particle Filled.Good, pulse 0.5 2, cash Good, sound liquid 1, ", "Cover.Good Filled.Good "},
        {"fill the same again", {fill(Good)}, fill(Good), "", "Cover.Good Filled.Good "},
        {"fill once baked", baked, fill(Bad), "", "Cover.Good Baked.Good "},
        {"bake unfilled", {}, bake(Good), "", "Cover.Good "},
        {"bake burnt", {fill(Good), bake(Bad)}, bake(Good), "", "Cover.Good Baked.Bad "},
        {"bake filled", {fill(Good)}, bake(Good),
         "spin, slow, sound liquid 0.5, particle Baked.Good, pulse 1 2, cash Good, ", "Cover.Good Baked.Good "},
        {"topping unbaked", {fill(Good)}, topping(rules::Topping::Cherry, Good), "", "Cover.Good Filled.Good "},
        {"topping without cream", baked, topping(rules::Topping::Cherry, Good), "", "Cover.Good Baked.Good "},
        {"topping on cream", creamed, topping(rules::Topping::Cherry, Good),
         "pulse 0.5 2, cash Good, particle Cherry_1.Good, spin, slow, sound machinePick 1, ",
         "Cover.Good Baked.Good FilledCream1.Good Cherry_1.Good "},
        {"topper unbaked", {fill(Good)}, topper(rules::Topper::Unicorn), "", "Cover.Good Filled.Good "},
        {"topper on a body", baked, topper(rules::Topper::Unicorn),
         "slow, pulse 0.5 2, cash Good, particle Unicorn.Good, sound machinePick 1, ", "Cover.Good Baked.Good Unicorn.Good "},
        {"cream unbaked", {fill(Good)}, cream(Good), "", "Cover.Good Filled.Good "},
        {"cream on a burnt body", {fill(Good), bake(Bad)}, cream(Good, CupColorLayer::second),
         "tint FilledCream2.Good, pulse 0.5 4, spin, slow, cash Good, particle FilledCream1.Good, sound liquid 1, ",
         "Cover.Good Baked.Bad FilledCream2.Good "},
        {"body colour unbaked", {}, kBody, "", "Cover.Good "},
        {"body colour", baked, kBody, "tint Baked.Good, pulse 0.5 4, spin, slow, cash Good, sound liquid 1, ",
         "Cover.Good Baked.Good "},
        {"rainbow on a fresh cake", {}, rainbow(1), "pulse 0.5 2, particle FilledCream1.Good, sound liquid 1, ",
         "Cover.Good Baked.Good rainbow1 "},
        {"chef on a cake never filled", {kBurnt}, kChef, "", "Cover.Good Baked.Bad "},
        {"chef on a burnt cake", {fill(Good), bake(Bad)}, kChef, "pulse 1 2, sound machinePick 1, ",
         "Cover.Good Baked.Good Toping_4.Good "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CakeState cake = freshCake();
        for (const Rule& step : row.before) step(cake);
        // Copied after the preparation and before the rule under test, so the comparison below
        // covers that rule alone.
        const CakeState before = cake;
        // Has to run before the parts are read, because evaluating it is what applies the rule to
        // the cake.
        EXPECT_EQ(describe(row.rule(cake)), row.steps);
        EXPECT_EQ(partsOn(cake), row.partsOn);
        if (row.steps.empty()) {
            // Compares the whole state, so a flag raised by a refused rule would fail here even
            // though no part changed.
            EXPECT_EQ(cake, before) << "nothing happens, nothing changes";
        }
    }
}

// The flags only rise, and the first bake pays; a second bake only pulses.
TEST(CakeRules, FlagsRiseOnceAndOnlyTheFirstBakePays) {
    CakeState cake = freshCake();
    rules::Fill(cake, Bad);
    EXPECT_TRUE(cake.isFilled && !cake.IsBaked && !cake.isCreamed);
    EXPECT_EQ(describe(rules::Bake(cake, Good)),
              "spin, slow, sound liquid 0.5, particle Baked.Good, pulse 1 2, cash Good, ");
    EXPECT_EQ(partsOn(cake), "Cover.Good Baked.Good bacteria ") << "a spoiled filling baked turns into germs";
    // The second bake swaps the body and clears the germs, but brings no cash, spin or sound.
    EXPECT_EQ(describe(rules::Bake(cake, Bad)), "particle Baked.Bad, pulse 1 2, ") << "burnt, silently";
    EXPECT_EQ(partsOn(cake), "Cover.Good Baked.Bad ");
    // The flags outlast the parts: Filled is no longer shown, yet isFilled remains true.
    EXPECT_TRUE(cake.isFilled && cake.IsBaked);
    rules::ChangeColor(cake, eng::Color::white(), Good, CupColorLayer::third, false);
    EXPECT_TRUE(cake.isCreamed);
}

// A topping re-points its slot at the variant of the cream it finds; the slot
// keeps that target, and the bad-cake rule reads the slot's current variant.
TEST(CakeRules, ToppingSlotsFollowTheCreamAndKeepTheirChoice) {
    CakeState cake = freshCake();
    for (const Rule& step : {fill(Good), bake(Good), cream(Good, CupColorLayer::second)}) step(cake);
    // Refers into AllObjs, so it holds only while no mould is added or removed.
    CupType& m = *cake.current();
    rules::AddTopping(cake, rules::Topping::Cherry, Bad);  // no bad cream: the slot keeps its own parts
    // The slot's own pair from freshCake(): group 7, so 2 * 7 and 2 * 7 + 1.
    EXPECT_EQ(m.Toping_2, (game::CupItems{14, 15}));
    EXPECT_TRUE(rules::IsBadCake(cake)) << "the slot's bad cherry spoils the cake";
    // Has to be done before the next topping. Once the slot points at Cherry_2, Toping_2.Bad names
    // another part and this one would stay on.
    m.setOn(m.Toping_2.Bad, false);
    // The good cream of the second layer is on, so the slot takes over the ids of Cherry_2.
    rules::AddTopping(cake, rules::Topping::Cherry, Good);
    EXPECT_EQ(m.Toping_2, m.Cherry_2);
    rules::ChangeColor(cake, eng::Color::white(), Good, CupColorLayer::first, false);
    rules::AddTopping(cake, rules::Topping::Cherry, Bad);  // a bad cherry finds no bad cream: Cherry_2 stays
    EXPECT_EQ(m.Toping_2, m.Cherry_2);
    // The bad cherry went on through the slot's kept target, so it is Cherry_2's bad part that
    // shows.
    EXPECT_TRUE(m.isOn(m.Cherry_2.Bad));
    EXPECT_TRUE(rules::IsBadCake(cake));
}

// The repair turns what the current mould shows good in every mould, copying
// the set into the hidden ones; the rules never touch the moulds otherwise.
TEST(CakeRules, ChefCopiesTheMendedCakeIntoEveryMould) {
    CakeState cake = freshCake(2);
    for (const Rule& step : {fill(Good), bake(Bad)}) step(cake);
    CupType& shown = cake.AllObjs[0];
    // Switched on by hand, to give the repair a bad topping to turn good besides the burnt body.
    shown.setOn(shown.Toping_8.Bad, true);
    // A copy, since a reference would change along with the mould and the comparison would prove
    // nothing.
    const CupType hiddenBefore = cake.AllObjs[1];
    rules::AddTopping(cake, rules::Topping::Buntie, Good);  // not creamed: nothing
    EXPECT_EQ(cake.AllObjs[1], hiddenBefore);

    rules::Chef(cake);
    EXPECT_EQ(partsOn(cake), "Cover.Good Baked.Good Toping_4.Good Toping_8.Good ");
    EXPECT_FALSE(rules::IsBadCake(cake));
    // The index is moved first, and ChangeMold() then brings the shown flags in line with it.
    cake.Index = 1;
    rules::ChangeMold(cake, Good);
    EXPECT_FALSE(cake.AllObjs[0].shown);
    // The second mould never went through a fill or a bake, so its baked body and good topping
    // come from the repair. Toping_4.Good, which the repair put on the first mould, isn't among
    // its parts.
    EXPECT_EQ(partsOn(cake), "Cover.Good Baked.Good Toping_8.Good ");
}

}  // namespace
