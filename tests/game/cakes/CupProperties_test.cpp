/*
 * Runs single cakes through gates, repairs, preset sets, mould switches, a sale, shop cover
 * changes and the scale pulse, and compares what shows with what is expected. Table rows store
 * their actions as functions taking a cake, so one loop can replay any history on a fresh cake. In
 * those loops the earlier steps run first, then settle, and only then the action under test, so
 * the effects read afterwards belong to that action alone. Parts showing, flags such as isFilled,
 * and the pending effects are checked separately because they can differ. Coins, the saved shell
 * selection, the shop event and the cake material are shared between cakes, so tests that touch
 * them reset them or compare against a starting value.
 */
#include "game/cakes/CupProperties.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/cakes/CakeScene.h"

namespace caketest {
namespace {

using Op = std::function<void(CupProperties&)>;

// Captures the quality by value, so the operation can sit in a table and run later on whichever
// cake the loop passes in.
Op fill(ObjectType q) {
    return [q](CupProperties& c) { c.Fill(q, kAmount); };
}
Op bake(ObjectType q) {
    return [q](CupProperties& c) { c.Bake(q, kAmount); };
}
Op cream(CupColorLayer layer, ObjectType q) {
    // The last argument says whether the gate pays. With false the same gate still plays its sound
    // and shows its cream but puts up no money label, which a row below covers by calling
    // changeColor directly.
    return [layer, q](CupProperties& c) { c.changeColor(eng::Color::white(), q, layer, kAmount, true); };
}
// Takes a pointer to member because the topping methods share one signature, so a single helper
// serves them all. Toppers take no quality and need the separate helper below.
Op topping(void (CupProperties::*op)(ObjectType, int), ObjectType q) {
    return [op, q](CupProperties& c) { (c.*op)(q, kAmount); };
}
Op topper(void (CupProperties::*op)(int)) {
    return [op](CupProperties& c) { (c.*op)(kAmount); };
}
const Op kChef = [](CupProperties& c) { c.Chef(kAmount); };
// Initialised at namespace scope, which works because fill and bake are plain functions and
// objects in one translation unit are initialised in the order they are defined. Keep it above
// anything at this scope that calls baked.
const std::vector<Op> kBaked = {fill(Good), bake(Good)};
// Puts the good fill and good bake in front of the given steps, since most decorations are refused
// on an unbaked body. For example, baked({cream(first, Good)}) yields three steps: fill, bake,
// cream. It works on a copy, so kBaked stays the same for the next row.
std::vector<Op> baked(std::vector<Op> more) {
    std::vector<Op> all = kBaked;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}
const CupColorLayer first = CupColorLayer::first, second = CupColorLayer::second, third = CupColorLayer::third;

using CupPropertiesTest = CakeScene;

// --- Decorations: preconditions, parts and presentation ---

TEST_F(CupPropertiesTest, EachGateNeedsItsStepsAndShowsWhatItAdds) {
    // A row lists just the effects it expects. Members left out of the initializer keep their
    // defaults, so a refused gate is written as {} and fails if it makes a sound or shows a label.
    struct Case {
        const char* what;
        std::vector<Op> before;  // the gates the cake passed already
        Op gate;                 // the gate under test
        std::string shows;       // the cake's parts afterwards
        Effects effects;
        bool bad;                // IsBadCake afterwards
    };
    // Each part in these strings ends with a space, including the last one, so pieces can be
    // joined directly: cover + "Filled.Good " gives "Cover.Good Filled.Good ". Dropping a trailing
    // space breaks the comparison.
    const std::string cover = "Cover.Good ";
    const std::string body = "Cover.Good Baked.Good ";
    // Fill rows end with bad set to true even for a good fill, because a cake without a good baked
    // body counts as bad. Quality is carried forward too: a bad fill followed by a good bake shows
    // Baked.Good plus bacteria, so that cake stays bad although its body is good. The particle
    // position is listed separately from the parts, since some toppings play it at a part that is
    // not showing.
    const Case cases[] = {
        // Fill
        {"good fill", {}, fill(Good), cover + "Filled.Good ",
         {.sounds = {"liquid 1"}, .labels = {"$10"}, .particleAt = "Filled.Good"}, true},
        {"bad fill", {}, fill(Bad), cover + "Filled.Bad ",
         {.sounds = {"liquid 1"}, .labels = {"-$10"}, .particleAt = "Filled.Bad"}, true},
        {"good fill over a spoiled one", {fill(Bad)}, fill(Good), cover + "Filled.Good ",
         {.sounds = {"liquid 1"}, .labels = {"$10"}, .particleAt = "Filled.Good"}, true},
        {"same fill twice", {fill(Good)}, fill(Good), cover + "Filled.Good ", {}, true},
        {"fill after bake", kBaked, fill(Bad), body, {}, false},
        // Bake
        {"bake without fill", {}, bake(Good), cover, {}, true},
        {"good bake", {fill(Good)}, bake(Good), body,
         {.sounds = {"liquid 0.5"}, .labels = {"$10"}, .particleAt = "Baked.Good", .slowedDown = true, .spun = true},
         false},
        {"bad bake burns", {fill(Good)}, bake(Bad), cover + "Baked.Bad ",
         {.sounds = {"PickBadObj 1"}, .labels = {"-$10"}, .particleAt = "Baked.Bad"}, true},
        {"spoiled filling baked good grows germs", {fill(Bad)}, bake(Good), body + "bacteria ",
         {.sounds = {"liquid 0.5"}, .labels = {"$10"}, .particleAt = "Baked.Good", .slowedDown = true, .spun = true},
         true},
        {"spoiled filling baked bad: burnt, no germs", {fill(Bad)}, bake(Bad), cover + "Baked.Bad ",
         {.sounds = {"PickBadObj 1"}, .labels = {"-$10"}, .particleAt = "Baked.Bad"}, true},
        {"second good bake only pulses", kBaked, bake(Good), body, {.particleAt = "Baked.Good"}, false},
        {"bad bake of a baked cake burns it silently", kBaked, bake(Bad), cover + "Baked.Bad ",
         {.particleAt = "Baked.Bad"}, true},
        {"burnt stays burnt", {fill(Good), bake(Bad)}, bake(Good), cover + "Baked.Bad ", {}, true},
        // Toppings
        {"topping without cream", kBaked, topping(&CupProperties::Cherry, Good), body, {}, false},
        {"good topping on good cream", baked({cream(first, Good)}), topping(&CupProperties::Cherry, Good),
         body + "FilledCream1.Good Cherry_1.Good ",
         {.sounds = {"machinePick 1"}, .labels = {"$10"}, .particleAt = "Cherry_1.Good", .slowedDown = true,
          .spun = true},
         false},
        {"bad topping on bad cream", baked({cream(first, Bad)}), topping(&CupProperties::Cherry, Bad),
         body + "FilledCream1.Bad Cherry_1.Bad ",
         {.sounds = {"PickBadObj 1"}, .labels = {"-$10"}, .particleAt = "Cherry_1.Bad"}, true},
        {"good topping on bad cream keeps the slot's target", baked({cream(first, Bad)}),
         topping(&CupProperties::Cherry, Good), body + "FilledCream1.Bad Toping_2.Good ",
         {.sounds = {"machinePick 1"}, .labels = {"$10"}, .particleAt = "Toping_2.Good", .slowedDown = true,
          .spun = true},
         true},
        {"good oreos on bad cream show nothing but still pay", baked({cream(first, Bad)}),
         topping(&CupProperties::Oreos, Good), body + "FilledCream1.Bad ",
         {.sounds = {"machinePick 1"}, .labels = {"$10"}, .particleAt = "Toping_3.Good", .slowedDown = true,
          .spun = true},
         true},
        {"good sprinkles on bad cream show nothing but still pay", baked({cream(second, Bad)}),
         topping(&CupProperties::Sprinkle, Good), body + "FilledCream2.Bad ",
         {.sounds = {"machinePick 1"}, .labels = {"$10"}, .particleAt = "Toping_8.Good", .slowedDown = true,
          .spun = true},
         false},
        {"bad topping without a bad part shows the good one",
         baked({cream(first, Good), [](CupProperties& c) { c.AllObjs[0].Toping_1.Bad = game::kNoPart; }}),
         topping(&CupProperties::Buntie, Bad), body + "FilledCream1.Good Toping_1.Good ",
         {.sounds = {"PickBadObj 1"}, .labels = {"-$10"}, .particleAt = "Toping_1.Good"}, false},
        {"bad round topping spins and slows too", baked({cream(second, Bad)}),
         topping(&CupProperties::RoundTopping, Bad), body + "FilledCream2.Bad RoundCream_2.Bad ",
         {.sounds = {"PickBadObj 1"}, .labels = {"-$10"}, .particleAt = "RoundCream_2.Bad", .slowedDown = true,
          .spun = true},
         false},
        {"bad star spins and slows too", baked({cream(third, Bad)}), topping(&CupProperties::Star, Bad),
         body + "FilledCream3.Bad Toping_6.Bad ",
         {.sounds = {"PickBadObj 1"}, .labels = {"-$10"}, .particleAt = "Toping_6.Bad", .slowedDown = true,
          .spun = true},
         false},
        {"bad sprinkles on cream two spoil the cake", baked({cream(second, Bad)}),
         topping(&CupProperties::Sprinkle, Bad), body + "FilledCream2.Bad Toping_8.Bad ",
         {.sounds = {"PickBadObj 1"}, .labels = {"-$10"}, .particleAt = "Toping_8.Bad"}, true},
        // Themed toppers
        {"unicorn needs a baked body", {fill(Good)}, topper(&CupProperties::Unicorn), cover + "Filled.Good ", {},
         true},
        {"unicorn needs no cream", kBaked, topper(&CupProperties::Unicorn), body + "Unicorn.Good ",
         {.sounds = {"machinePick 1"}, .labels = {"$10"}, .particleAt = "Unicorn.Good", .slowedDown = true}, false},
        {"wings", kBaked, topper(&CupProperties::Wings), body + "Wings.Good ",
         {.sounds = {"machinePick 1"}, .labels = {"$10"}, .particleAt = "Wings.Good", .slowedDown = true}, false},
        {"rainbow topper leaves the runner's speed alone", kBaked, topper(&CupProperties::RainbowTopping),
         body + "rainbowTopping.Good ",
         {.sounds = {"machinePick 1"}, .labels = {"$10"}, .particleAt = "rainbowTopping.Good"}, false},
        {"pumpkin replaces every cream", baked({cream(second, Bad), cream(first, Good)}),
         topper(&CupProperties::Pumpkin), body + "Pumpkin.Good ",
         {.sounds = {"machinePick 1"}, .labels = {"$10"}, .particleAt = "Pumpkin.Good", .slowedDown = true}, false},
        // Cream and body colour
        {"cream needs a baked body", {fill(Good)}, cream(first, Good), cover + "Filled.Good ", {}, true},
        {"a second colour gate replaces the first cream", baked({cream(first, Good)}), cream(second, Good),
         body + "FilledCream2.Good ",
         {.sounds = {"liquid 1"}, .labels = {"$10"}, .particleAt = "FilledCream1.Good", .slowedDown = true,
          .spun = true},
         false},
        {"bad cream on layer three leaves bad cream two", baked({cream(second, Bad), cream(first, Bad)}),
         cream(third, Bad), body + "FilledCream2.Bad FilledCream3.Bad ",
         {.sounds = {"liquid 1"}, .labels = {"-$10"}, .particleAt = "FilledCream1.Bad", .slowedDown = true,
          .spun = true},
         false},
        {"colour gate without income shows no label", kBaked,
         [](CupProperties& c) { c.changeColor(eng::Color::white(), Good, first, kAmount, false); },
         body + "FilledCream1.Good ",
         {.sounds = {"liquid 1"}, .particleAt = "FilledCream1.Good", .slowedDown = true, .spun = true}, false},
        {"colour gate clears the rainbow cream", baked({[](CupProperties& c) { c.RainbowColor(Good, kAmount); }}),
         cream(first, Good), body + "FilledCream1.Good ",
         {.sounds = {"liquid 1"}, .labels = {"$10"}, .particleAt = "FilledCream1.Good", .slowedDown = true,
          .spun = true},
         false},
        {"body colour needs a baked body", {fill(Good)},
         [](CupProperties& c) { c.changeBreadColor(eng::Color::white(), Good, kAmount, true); },
         cover + "Filled.Good ", {}, true},
        {"body colour", kBaked,
         [](CupProperties& c) { c.changeBreadColor(eng::Color::white(), Good, kAmount, true); }, body,
         {.sounds = {"liquid 1"}, .labels = {"$10"}, .slowedDown = true, .spun = true}, false},
        // Repair
        {"chef leaves a cake never filled as it is",
         {[](CupProperties& c) { CakeScene::show(c, {"Baked.Good", "Toping_2.Bad", "bacteria"}); }}, kChef,
         body + "Toping_2.Bad bacteria ", {}, true},
        {"chef mends a burnt cake and adds the chocolate stick", {fill(Good), bake(Bad)}, kChef,
         body + "Toping_4.Good ", {.sounds = {"machinePick 1"}}, false},
    };

    // Numbers the cakes so that each row gets its own object and name, and no part or flag carries
    // over from the row before.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CupProperties& cake = startedCake("Cake" + std::to_string(n++));
        // The history has to run before settle. Otherwise its sounds and labels would be counted
        // with those of the gate, and a row expecting {} after a good fill and bake could not
        // pass.
        for (const Op& step : c.before) step(cake);
        settle(cake);
        c.gate(cake);
        EXPECT_EQ(effects(cake), c.effects);
        EXPECT_EQ(dressing(cake), c.shows);
        EXPECT_EQ(cake.IsBadCake(), c.bad);
    }
    // The message after << is evaluated just when the expectation fails, so front() is not called
    // on an empty list. Since it stands after the loop, one check covers the whole table: refusing
    // a gate is normal play and must not log an error.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Each topping shows its part for the cream it finds, in the gate's quality.
TEST_F(CupPropertiesTest, ToppingsPickTheirPartByCream) {
    // partByCream is indexed by cream layer minus one. particleAt is set for toppings whose
    // particles stay at one fixed part whichever variant shows.
    struct Case {
        const char* name;
        void (CupProperties::*op)(ObjectType, int);
        std::array<const char*, 3> partByCream;
        const char* particleAt;  // null: at the part shown
    };
    // The part numbers do not always follow the cream numbers. Chocolate chips on cream one show
    // Choco_2 and on cream two Choco_1, while sprinkles use Toping_10, Toping_8 and Toping_11.
    // Bunting, star and strawberry use the same part on all three creams.
    const Case cases[] = {
        {"Buntie", &CupProperties::Buntie, {"Toping_1", "Toping_1", "Toping_1"}, nullptr},
        {"ChocoStick", &CupProperties::ChocoStick, {"ChocoStick_1", "ChocoStick_2", "ChocoStick_3"}, nullptr},
        {"ChocoChips", &CupProperties::ChocoChips, {"Choco_2", "Choco_1", "Choco_3"}, nullptr},
        {"Oreos", &CupProperties::Oreos, {"Oreo_1", "Oreo_2", "Oreo_3"}, "Toping_3"},
        {"Cherry", &CupProperties::Cherry, {"Cherry_1", "Cherry_2", "Cherry_3"}, nullptr},
        {"RoundTopping", &CupProperties::RoundTopping, {"RoundCream_1", "RoundCream_2", "RoundCream_3"}, nullptr},
        {"Star", &CupProperties::Star, {"Toping_6", "Toping_6", "Toping_6"}, nullptr},
        {"Lollipop", &CupProperties::Lollipop, {"Lollipop_1", "Lollipop_2", "Lollipop_3"}, nullptr},
        {"Sprinkle", &CupProperties::Sprinkle, {"Toping_10", "Toping_8", "Toping_11"}, "Toping_8"},
        {"Strawberry", &CupProperties::Strawberry, {"Toping_9", "Toping_9", "Toping_9"}, nullptr},
    };
    // Must stay in the same order as partByCream, because the loop uses one index for the layer,
    // the expected topping and the digit in the FilledCream name.
    const CupColorLayer layers[] = {first, second, third};
    // Declared outside both loops so that names stay unique over all 30 combinations, ten toppings
    // on three creams.
    int n = 0;
    for (const Case& c : cases) {
        for (int layer = 0; layer < 3; ++layer) {
            SCOPED_TRACE(std::string(c.name) + " on cream " + std::to_string(layer + 1));
            CupProperties& cake = startedCake("Cake" + std::to_string(n++));
            for (const Op& step : baked({cream(layers[layer], Good)})) step(cake);
            settle(cake);
            (cake.*c.op)(Good, kAmount);
            const std::string shown = c.partByCream[static_cast<std::size_t>(layer)];
            // Traced for oreos on the second cream: layer is 1, so the expected parts are
            // "Cover.Good Baked.Good FilledCream2.Good Oreo_2.Good ", while the particles are
            // expected at Toping_3.Good.
            EXPECT_EQ(dressing(cake),
                      "Cover.Good Baked.Good FilledCream" + std::to_string(layer + 1) + ".Good " + shown + ".Good ");
            EXPECT_EQ(effects(cake).particleAt, std::string(c.particleAt ? c.particleAt : shown.c_str()) + ".Good");
        }
    }
}

// The rainbow cream needs nothing before it: it mends a burnt body and shows one
// of its two creams, chosen at random.
TEST_F(CupPropertiesTest, RainbowCreamMendsTheBodyAndShowsOneOfTwoCreams) {
    std::set<std::string> seen;
    // The choice is random, so one run proves little. If both creams are equally likely, 24 runs
    // show just one of them about once in eight million (2 / 2^24).
    for (int i = 0; i < 24; ++i) {
        CupProperties& cake = startedCake("Cake" + std::to_string(i));
        // Leaves a burnt body and a cream gate behind it, so the final dressing proves that
        // Baked.Bad has gone and that no FilledCream1 remains beside the rainbow cream.
        for (const Op& step : {fill(Good), bake(Bad), cream(first, Good)}) step(cake);
        settle(cake);
        cake.RainbowColor(Good, kAmount);
        const Effects seenEffects = effects(cake);
        // The particles play at FilledCream1 although a rainbow part is what shows, and no label
        // appears although an amount is passed in. The extra parentheses are needed because the
        // preprocessor would otherwise split the macro's arguments at the comma inside the braces.
        EXPECT_EQ(seenEffects, (Effects{.sounds = {"liquid 1"}, .particleAt = "FilledCream1.Good"}));
        EXPECT_TRUE(cake.isCreamed);
        EXPECT_FALSE(cake.IsBadCake());
        seen.insert(dressing(cake));
    }
    // Comparing the whole set checks two things at once: both creams turned up, and no other
    // dressing ever did, such as one with a leftover burnt body.
    EXPECT_EQ(seen, (std::set<std::string>{"Cover.Good Baked.Good rainbow0 ", "Cover.Good Baked.Good rainbow1 "}));
}

// --- The bad-cake rule ---

TEST_F(CupPropertiesTest, BadCakeRuleCountsOnlyItsParts) {
    using T = CupType;
    // Copies another slot over Toping_2 in the first mould, which is the state a cherry topping
    // leaves when it picks the part for its cream. After repoint(&T::Cherry_2), the cherry slot's
    // bad part is Cherry_2.Bad and no longer Toping_2.Bad.
    auto repoint = [](CupItems T::*to) { return [to](CupProperties& c) { c.AllObjs[0].Toping_2 = c.AllObjs[0].*to; }; };
    // A nullptr in the table becomes an empty std::function. Calling an empty one throws, hence
    // the test on slot in the loop.
    struct Case {
        const char* what;
        std::vector<std::string> shown;
        std::function<void(CupProperties&)> slot;  // re-points the cherry slot first, when given
        bool bad;
    };
    // The rows together give the rule. A cake is bad without a good body, with a burnt one even
    // beside a good one, with germs, or with a bad part in the cherry slot, at Toping_8 or on
    // FilledCream1. Bad parts elsewhere do not count, and the long row shows sixteen such parts
    // together to prove it. The last two rows show that the cherry check follows the slot and not
    // a fixed part.
    const Case cases[] = {
        {"never baked", {}, nullptr, true},
        {"good body", {"Baked.Good"}, nullptr, false},
        {"burnt", {"Baked.Bad"}, nullptr, true},
        {"burnt beside a good body", {"Baked.Good", "Baked.Bad"}, nullptr, true},
        {"germs", {"Baked.Good", "bacteria"}, nullptr, true},
        {"bad cherry", {"Baked.Good", "Toping_2.Bad"}, nullptr, true},
        {"bad sprinkles on cream two", {"Baked.Good", "Toping_8.Bad"}, nullptr, true},
        {"bad cream on layer one", {"Baked.Good", "FilledCream1.Bad"}, nullptr, true},
        {"bad cream on layers two and three", {"Baked.Good", "FilledCream2.Bad", "FilledCream3.Bad"}, nullptr, false},
        {"every other bad part",
         {"Baked.Good", "Filled.Bad", "Toping_1.Bad", "Toping_3.Bad", "Toping_4.Bad", "Toping_5.Bad", "Toping_6.Bad",
          "Toping_7.Bad", "Toping_9.Bad", "Toping_10.Bad", "Toping_11.Bad", "Choco_1.Bad", "Oreo_1.Bad",
          "Lollipop_1.Bad", "Unicorn.Bad", "Pumpkin.Bad"},
         nullptr, false},
        {"cherry slot pointing at a bad variant", {"Baked.Good", "Cherry_2.Bad"}, repoint(&T::Cherry_2), true},
        {"a bad part the cherry slot no longer points at", {"Baked.Good", "Toping_2.Bad"}, repoint(&T::Cherry_1),
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Parts are switched on directly and no gate runs, so the result depends on what is
        // showing and not on flags a gate would have set.
        CupProperties& cake = makeCake("Cake" + std::to_string(n++));
        if (c.slot) c.slot(cake);
        show(cake, c.shown);
        EXPECT_EQ(cake.IsBadCake(), c.bad) << c.what;
    }
}

// --- Moulds ---

TEST_F(CupPropertiesTest, ChangeMoldShowsOnlyTheChosenMouldWithItsCover) {
    struct Case {
        const char* what;
        ObjectType quality;
        bool coverHasBad;
        std::string shows;  // mould 1 afterwards
    };
    // The third row covers the fallback: when the mould has no bad cover, asking for a bad one
    // shows the good cover, so the cake is never left without a wrapper.
    const Case cases[] = {
        {"good cover", Good, true, "Cover.Good "},
        {"bad cover", Bad, true, "Cover.Bad "},
        {"bad asked, no bad cover", Bad, false, "Cover.Good "},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The 2 asks for two moulds, with indices 0 and 1. The cake starts on mould 0, so changing
        // to 1 is a real switch.
        CupProperties& cake = makeCake("Cake" + std::to_string(n++), 2);
        // Has to come before ChangeMold, because the cover part is chosen during that call.
        if (!c.coverHasBad) mould(cake, 1).Cover.Bad = game::kNoPart;
        cake.ChangeMold(1, c.quality);
        EXPECT_EQ(cake.Index, 1);
        EXPECT_FALSE(mould(cake, 0).shown) << c.what;
        EXPECT_TRUE(mould(cake, 1).shown) << c.what;
        EXPECT_EQ(dressing(cake), c.shows) << c.what;
    }
}

// Uses one cake throughout, so each stage depends on the one before: a hidden burnt mould, a
// refused change, then the valid change that brings the burnt body into view.
TEST_F(CupPropertiesTest, OnlyTheCurrentMouldCountsAndUnknownMouldsAreRefused) {
    CupProperties& cake = makeCake("Cake", 2);
    show(cake, {"Baked.Good"});
    mould(cake, 1).setOn(mould(cake, 1).Baked.Bad, true);  // burnt, in the hidden mould
    EXPECT_FALSE(cake.IsBadCake());

    // With two moulds, 2 is the first index out of range. The refused call must leave both Index
    // and the visible mould as they were, and log exactly one error.
    cake.ChangeMold(2, Good);
    EXPECT_EQ(cake.Index, 0);
    EXPECT_TRUE(mould(cake, 0).shown);
    // An assertion and not an expectation, because the next line reads errors[0] and must not run
    // on an empty list.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("ChangeMold(2) names no mould"), std::string::npos) << log.errors[0];

    // Nothing was burnt here. The same body set earlier on mould 1 now counts because that mould
    // is the current one.
    cake.ChangeMold(1, Good);
    EXPECT_TRUE(cake.IsBadCake());
}

// The chef mends the current mould and hands the hidden ones the same set of
// parts, so a later mould switch shows a mended cake too.
TEST_F(CupPropertiesTest, ChefMendsTheCakeAndCopiesItIntoEveryMould) {
    // Needs two moulds, as the repair treats the current mould and the hidden one differently and
    // the test reads both.
    CupProperties& cake = startedCake("Cake", 2);
    // Set by hand because show switches parts on without running the Fill gate, and the chef
    // leaves a cake alone unless this flag is true.
    cake.isFilled = true;
    CupType& current = mould(cake, 0);
    // Only the current mould's slot is changed. That is why the same cherry ends up as
    // Cherry_1.Good here but as Toping_2.Good in the hidden mould.
    current.Toping_2 = current.Cherry_1;  // a cherry topping chose cream one earlier
    show(cake, {"Baked.Bad", "Cherry_1.Bad", "Toping_8.Bad", "Toping_10.Good", "Toping_11.Bad", "FilledCream2.Good",
                "Toping_1.Good", "bacteria"});
    // Makes sure there is something to mend. If the setup did not give a bad cake, the later check
    // for a good one would prove nothing.
    ASSERT_TRUE(cake.IsBadCake());
    settle(cake);

    cake.Chef(kAmount);
    EXPECT_EQ(effects(cake), (Effects{.sounds = {"machinePick 1"}}));
    // Bad parts become good; good sprinkles on creams one and three go, the bad one
    // on cream three that was showing stays; the chocolate stick comes.
    EXPECT_EQ(dressing(cake),
              "Cover.Good Baked.Good FilledCream2.Good Toping_1.Good Toping_4.Good Toping_8.Good Toping_11.Bad "
              "Cherry_1.Good ");
    // Holds although Toping_11.Bad is still showing, because bad sprinkles on cream three are not
    // among the parts that make a cake bad.
    EXPECT_FALSE(cake.IsBadCake());

    // The hidden mould gets the good variant of every part showing on the current
    // one (its own cherry slot, never re-pointed), and nothing is taken from it.
    cake.ChangeMold(1, Good);
    // Differs from the current mould in three places. Toping_10.Good is present although the
    // repair took it off the current mould, Toping_11 is good here while the current one keeps its
    // bad variant, and the cherry sits at Toping_2.
    EXPECT_EQ(dressing(cake),
              "Cover.Good Baked.Good FilledCream2.Good Toping_1.Good Toping_2.Good Toping_8.Good Toping_10.Good "
              "Toping_11.Good ");
    EXPECT_FALSE(cake.IsBadCake());
}

// --- Preset sets ---

TEST_F(CupPropertiesTest, PresetSetsDressTheCakeFromScratch) {
    // Starts from a heavily decorated cake, so that anything the preset fails to remove would
    // appear in the dressing string.
    CupProperties& decorated = startedCake("Decorated");
    for (const Op& step : baked({cream(second, Bad), topping(&CupProperties::Cherry, Bad),
                                 topper(&CupProperties::Unicorn), topping(&CupProperties::Sprinkle, Bad)}))
        step(decorated);
    // Adds two parts that the steps above do not produce, germs and an oreo, to check that the set
    // clears those as well.
    show(decorated, {"bacteria", "Oreo_2.Good"});
    settle(decorated);
    decorated.CakeSetOne();
    EXPECT_EQ(effects(decorated), Effects{});
    // The first set always takes rainbow0, unlike the rainbow gate, which picks between two
    // creams. That makes an exact string possible here.
    EXPECT_EQ(dressing(decorated), "Cover.Good Baked.Good rainbowTopping.Good rainbow0 ");
    EXPECT_TRUE(decorated.isFilled && decorated.IsBaked && decorated.isCreamed);
    EXPECT_FALSE(decorated.IsBadCake());

    // The second set paints its lilac cream through a colour gate that pays nothing.
    CupProperties& fresh = startedCake("Fresh");
    settle(fresh);
    fresh.CakeSetTwo();
    EXPECT_EQ(effects(fresh),
              (Effects{.sounds = {"liquid 1"}, .particleAt = "FilledCream1.Good", .slowedDown = true, .spun = true}));
    EXPECT_EQ(dressing(fresh), "Cover.Good Baked.Good FilledCream1.Good Toping_1.Good Toping_8.Good Unicorn.Good ");
    // Channels run from 0 to 1, so 211 on the 255 scale becomes about 0.827.
    const eng::Color lilac{211.0f / 255, 144.0f / 255, 222.0f / 255, 1.0f / 255};
    EXPECT_EQ(rendererOf(fresh, "FilledCream1.Good").drawColor(), lilac);
    EXPECT_TRUE(fresh.isCreamed);
    // Parts and flags part ways here: Baked.Good is showing, yet isFilled and IsBaked stay false
    // because the set runs no fill or bake. isCreamed is true because the cream came through the
    // colour gate. The chef check below relies on this.
    EXPECT_FALSE(fresh.isFilled || fresh.IsBaked);

    // Never filled, so the chef has nothing to mend.
    settle(fresh);
    fresh.Chef(kAmount);
    EXPECT_EQ(effects(fresh), Effects{});
    EXPECT_EQ(dressing(fresh), "Cover.Good Baked.Good FilledCream1.Good Toping_1.Good Toping_8.Good Unicorn.Good ");
}

// --- Sale ---

TEST_F(CupPropertiesTest, SaleGoodCakePaysBadCakeCosts) {
    struct Case {
        const char* what;
        std::vector<std::string> shown;
        int coinsBefore, coinsAfter, runCoinsAfter;
        Effects effects;
        int coinsAskedOfCounter;  // totalNumOfCoins of the coin counter afterwards
    };
    // The amount is 10. A good cake takes 100 coins to 110 and the run total to 10. A bad one
    // takes 100 to 90. With just 5 coins the balance stops at 0 instead of going to -5, but the
    // run total still records the full -10. Vibration, the cash sound and a request to the coin
    // counter come with a good cake alone.
    const Case cases[] = {
        {"good cake", {"Baked.Good"}, 100, 110, 10,
         {.sounds = {"machinePick 1", "CashMove 0.2"}, .labels = {"$10"}, .vibrations = {20}}, 1},
        {"bad cake", {"Baked.Good", "bacteria"}, 100, 90, -10, {.sounds = {"machinePick 1"}, .labels = {"-$10"}}, 0},
        {"bad cake, too few coins", {"Baked.Bad"}, 5, 0, -10, {.sounds = {"machinePick 1"}, .labels = {"-$10"}}, 0},
    };
    // One gate and one point serve all the rows. The point is a child of the gate, so its local z
    // of 6 puts it 6 units beyond the gate's 20.
    eng::GameObject& gate = world.createObject("SellGate");
    gate.transform().setPosition({0, 0.5f, 20});
    eng::Transform& point = world.createObject("cakeMovePoint", &gate.transform()).transform();
    point.setLocalPosition({0, 0, 6});

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CupProperties& cake = startedCake("Cake" + std::to_string(n++));
        show(cake, c.shown);
        // The coin totals are static and the counter is shared, so each row sets them again.
        // Otherwise the 1 left on the counter by the good cake would fail the next row, which
        // expects 0.
        game::GameData::SetCoins(c.coinsBefore);
        game::GameData::Temp_Coins = 0;
        counter->totalNumOfCoins = 0;
        settle(cake);
        cake.Sell(kAmount, &point);
        EXPECT_EQ(effects(cake), c.effects);
        EXPECT_EQ(game::GameData::Coins(), c.coinsAfter);
        EXPECT_EQ(game::GameData::Temp_Coins, c.runCoinsAfter);
        EXPECT_EQ(counter->totalNumOfCoins, c.coinsAskedOfCounter);
    }
}

// A sold cake jumps to the gate and runs in a straight line to its point at 6
// units per second, even though the stack has switched the cake off.
TEST_F(CupPropertiesTest, SoldCakeTravelsStraightToThePoint) {
    eng::GameObject& gate = world.createObject("SellGate");
    gate.transform().setPosition({1, 0.5f, 20});
    eng::Transform& point = world.createObject("cakeMovePoint", &gate.transform()).transform();
    point.setLocalPosition({0, 0, 6});
    CupProperties& cake = startedCake();
    show(cake, {"Baked.Good"});
    // Must come before the sale: the test proves that the movement does not depend on the cake
    // component being enabled.
    cake.setEnabled(false);

    const float dt = 1.0f / 60;
    cake.Sell(kAmount, &point);
    // The move takes its first step at once, with the last frame's time.
    EXPECT_NEAR(cake.transform().position().z, 20 + 6 * dt, 1e-4f);
    // Together with the immediate first step this makes 30 steps, or half a second. At 6 units per
    // second the cake has covered 3 units, from z 20 to 23.
    world.runFrames(29, dt);
    EXPECT_NEAR(cake.transform().position().z, 20 + 6 * 30 * dt, 1e-3f);
    EXPECT_NEAR(cake.transform().position().x, 1, 1e-5f);
    // The whole way is 6 units, which takes 60 steps. This brings the total to 70, so the check
    // also shows that the cake stops at the point and does not run past it.
    world.runFrames(40, dt);
    EXPECT_LT(glm::length(cake.transform().position() - point.position()), 1e-5f);
}

// --- Colours: one cake's renderers, never the shared material ---

TEST_F(CupPropertiesTest, ColoursTintOneCakesRenderersOnly) {
    CupProperties& tinted = startedCake("Tinted");
    CupProperties& other = startedCake("Other");
    for (CupProperties* cake : {&tinted, &other})
        for (const Op& step : kBaked) step(*cake);
    const eng::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Kept from before the painting, so that later checks can tell whether the shared texture was
    // changed.
    const eng::TexturePtr cakeTexture = cakeMaterial->mainTexture();

    tinted.changeColor(red, Good, second, kAmount, true);
    // A bad body gate tints the burnt body, even while the good one is showing.
    tinted.changeBreadColor(blue, Bad, kAmount, true);
    // The burnt body is not showing yet, so its colour is read from the cake itself. The renderer
    // is checked further down, once the part is on.
    EXPECT_EQ(tinted.DrawColour(&CupType::Baked, Bad), blue);

    EXPECT_EQ(rendererOf(tinted, "FilledCream2.Good").drawColor(), red);
    EXPECT_EQ(rendererOf(tinted, "Baked.Good").drawColor(), eng::Color::white());
    EXPECT_EQ(rendererOf(tinted, "Baked.Good").drawTexture(), cakeTexture);
    // The burnt body wears its colour once it shows.
    for (CupProperties* cake : {&tinted, &other}) {
        // setOn changes the mould behind the cake's back, so StateChanged has to follow before the
        // renderers are read.
        mould(*cake).setOn(mould(*cake).Baked.Bad, true);
        cake->StateChanged();
    }
    EXPECT_EQ(rendererOf(tinted, "Baked.Bad").drawColor(), blue);
    // A painted part is drawn with its colour and no texture, while an unpainted one keeps the
    // shared texture, as the good body above does.
    EXPECT_EQ(rendererOf(tinted, "Baked.Bad").drawTexture(), nullptr);
    // This cake never had a cream gate, so its second cream is switched on by hand to have a
    // renderer to compare.
    show(other, {"FilledCream2.Good"});
    for (const char* name : {"FilledCream2.Good", "Baked.Bad"}) {
        EXPECT_EQ(rendererOf(other, name).drawColor(), eng::Color::white()) << name;
        EXPECT_EQ(rendererOf(other, name).drawTexture(), cakeTexture) << name;
    }
    // Colours may not be stored by giving a renderer its own material. Checking every renderer
    // found under both cakes, along with the shared material below, shows that painting one cake
    // neither copies nor changes that material.
    for (CupProperties* cake : {&tinted, &other})
        for (eng::MeshRenderer* r : cake->gameObject().getComponentsInChildren<eng::MeshRenderer>(true))
            EXPECT_FALSE(r->hasMaterialInstance()) << cake->name() << " " << r->gameObject().name;
    EXPECT_EQ(cakeMaterial->color(), eng::Color::white());
    EXPECT_EQ(cakeMaterial->mainTexture(), cakeTexture);
}

// --- Cover from the shop's selection ---

TEST_F(CupPropertiesTest, CoverFollowsTheShellSelection) {
    eng::MaterialLibrary& library = eng::materialLibrary(world);
    // Selections 0, 4 and 5 map straight to their texture, while 7 and -1 both end up at Cover5.
    // An unknown selection is therefore replaced and not reported as an error.
    const struct {
        int selected;
        const char* texture;
    } cases[] = {{0, "Cover0"}, {4, "Cover4"}, {5, "Cover5"}, {7, "Cover5"}, {-1, "Cover5"}};
    int n = 0;
    for (const auto& c : cases) {
        // Written before the cake is made, because the cover is picked when the cake starts.
        world.prefs().setInt(CupProperties::kShellsSelectionKey, c.selected);
        CupProperties& cake = startedCake("Cake" + std::to_string(n++));
        EXPECT_EQ(cake.CoverRenderer()->drawTexture(), library.texture(c.texture)) << c.selected;
        EXPECT_FALSE(cake.CoverRenderer()->hasMaterialInstance());
    }
}

// The wrapper is made again when its mould comes back, and wears the cover again.
TEST_F(CupPropertiesTest, CoverComesBackWithItsWrapper) {
    world.prefs().setInt(CupProperties::kShellsSelectionKey, 3);
    CupProperties& cake = startedCake("Cake", 2);
    // The wrapper belongs to mould 0, so CoverRenderer is null while mould 1 is current. Callers
    // have to allow for that after a mould switch.
    cake.ChangeMold(1, Good);
    EXPECT_EQ(cake.CoverRenderer(), nullptr) << "the first mould's wrapper is gone";
    cake.ChangeMold(0, Good);
    ASSERT_TRUE(cake.CoverRenderer());
    EXPECT_EQ(cake.CoverRenderer()->drawTexture(), eng::materialLibrary(world).texture("Cover3"));
}

TEST_F(CupPropertiesTest, CakesFollowShopChangesWhileEnabled) {
    eng::MaterialLibrary& library = eng::materialLibrary(world);
    // Other objects in the scene may be listening already, so the test compares differences from
    // this count and not absolute numbers.
    const int listenersBefore = manager->OnShopUpgrade.count();
    CupProperties& onScreen = startedCake("OnScreen");
    CupProperties& sold = startedCake("Sold");
    EXPECT_EQ(manager->OnShopUpgrade.count(), listenersBefore + 2);

    sold.setEnabled(false);  // a sold cake keeps its wrapper
    EXPECT_EQ(manager->OnShopUpgrade.count(), listenersBefore + 1);
    // Must be stored before the event is raised. The event carries no value, so listeners read the
    // selection for themselves.
    world.prefs().setInt(CupProperties::kShellsSelectionKey, 2);
    manager->OnShopUpgrade.invoke();
    EXPECT_EQ(onScreen.CoverRenderer()->drawTexture(), library.texture("Cover2"));
    EXPECT_EQ(sold.CoverRenderer()->drawTexture(), library.texture("Cover0"));

    // A clone follows on its own account, once.
    CupProperties& clone = world.instantiate(onScreen);
    // Back to two above the start: one for the cake on screen and one for the clone. A third would
    // mean the clone had registered twice, and the cover would then be applied twice for each
    // change.
    EXPECT_EQ(manager->OnShopUpgrade.count(), listenersBefore + 2);
    world.destroy(clone.gameObject());
    // The listener count is read after a frame has passed, which gives the destruction time to
    // take effect.
    world.step(1.0f / 60);
    EXPECT_EQ(manager->OnShopUpgrade.count(), listenersBefore + 1);
}

TEST_F(CupPropertiesTest, MissingCoverTextureIsReportedAndTheCoverKept) {
    world.prefs().setInt(CupProperties::kShellsSelectionKey, 4);
    // Made without being started, so the texture list can be shortened before the first step picks
    // the cover.
    CupProperties& cake = makeCake();
    cake.CoverTextures = {"Cover0", "Cover1", "Cover2"};
    world.step(1.0f / 60);
    // No property block means nothing was overridden on the renderer, so the cover still looks as
    // its material draws it. Selection 4 is valid in itself. It is the list of three, with indices
    // 0 to 2, that has no entry for it.
    EXPECT_FALSE(cake.CoverRenderer()->hasPropertyBlock());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("CoverTextures has no entry 4"), std::string::npos) << log.errors[0];
}

// --- The pulse ---

// With delay 0 the pulse starts one frame later; it follows the runner's curve from
// the rest scale captured at start and comes back to rest after 1 / speed seconds.
TEST_F(CupPropertiesTest, PulseFollowsTheRunnersCurveFromTheRestScale) {
    CupProperties& cake = makeCake();
    // Set before the first step because the rest scale is captured at start. A scale of 2 instead
    // of 1 would expose a pulse that assumed 1.
    cake.transform().setLocalScale(eng::Vec3(2));
    world.step(1.0f / 60);
    ASSERT_EQ(cake.initObjSize, eng::Vec3(2));

    const float dt = 1.0f / 60;
    // The last argument is the speed, 2, so t grows by 2 * dt, or 1/30, each frame, and the whole
    // pulse takes half a second.
    const eng::RoutineHandle pulse = cake.startRoutine(cake.Scale(cake.transform(), 1, 0, 2));
    EXPECT_EQ(cake.transform().localScale(), eng::Vec3(2));
    world.step(dt);  // t = 1/30 on a curve rising 2 per unit of t
    EXPECT_NEAR(cake.transform().localScale().x, 2 + 2 * (2 * dt), 1e-4f);
    // Frame 15 in all, so t is 15/30. The curve rises by 2 per unit of t, which adds 1 to the rest
    // scale of 2 and gives 3.
    world.runFrames(14, dt);  // t = 0.5: the peak
    EXPECT_NEAR(cake.transform().localScale().y, 3, 1e-4f);
    // Frame 31 in all, so t is 31/30. The scale must end at rest and not continue down the curve
    // below it.
    world.runFrames(16, dt);  // t a hair past 1
    EXPECT_NEAR(cake.transform().localScale().z, 2, 1e-4f);
    world.runFrames(2, dt);
    EXPECT_FALSE(pulse.running());
}

TEST_F(CupPropertiesTest, PulseWaitsOutItsDelay) {
    CupProperties& cake = startedCake();
    cake.startRoutine(cake.Scale(cake.transform(), 1, 0.1f, 2));
    // Five frames are about 0.083 s, still short of the 0.1 s delay, so the scale must not have
    // moved yet.
    world.runFrames(5);
    EXPECT_EQ(cake.transform().localScale(), eng::Vec3(1));
    world.runFrames(1);  // 0.1 s
    EXPECT_GT(cake.transform().localScale().x, 1);
}

// The stack runs its cakes' pulses on itself: a cake that goes mid-pulse ends it quietly.
TEST_F(CupPropertiesTest, PulseRunOnAnotherComponentEndsWithTheCake) {
    CupProperties& cake = startedCake();
    // Started on the counter, so destroying the cake does not stop it as it would a routine of the
    // cake's own. The routine has to notice that its cake is gone and end by itself.
    const eng::RoutineHandle pulse = counter->startRoutine(cake.Scale(cake.transform(), 1, 0, 2));
    world.runFrames(5);
    world.destroy(cake.gameObject());
    world.runFrames(3);
    EXPECT_FALSE(pulse.running());
}

}  // namespace
}  // namespace caketest
