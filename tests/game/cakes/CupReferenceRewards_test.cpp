// The whole-stack machines and the preset cake sets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StackScene.h"
#include "game/cakes/CupReference.h"

namespace {

using game::CupProperties;
using game::CupReference;
using game::ObjectType;
using stacktest::shown;
using stacktest::StackFixture;
using T = CupProperties::CupType;

// A stack of baked, filled cakes, each with a bad bunting that a repair takes away.
class CupReferenceRewards : public StackFixture {
protected:
    // Cakes join before the loop because everyCake reads the stack as it is at that moment. The
    // bad bunting gives each cake something visible for a repair to change.
    void buildBakedStack(int joined) {
        build();
        join(joined);
        for (CupProperties* cake : everyCake()) {
            stacktest::makeBaked(*cake);
            stacktest::show(*cake, &T::Toping_1, ObjectType::Bad);
        }
    }
    // The main cake is not part of onStack, so it is added at the end. The result is a snapshot
    // and does not follow later joins or removals.
    std::vector<CupProperties*> everyCake() const {
        std::vector<CupProperties*> out = onStack();
        out.push_back(mainCake);
        return out;
    }
};

// Checks both halves because a cake that never had bunting would pass the first one alone.
bool repaired(const CupProperties& cake) {
    return !shown(cake, &T::Toping_1, ObjectType::Bad) && shown(cake, &T::Toping_1, ObjectType::Good);
}

// The grant function hides the differences between the machines' signatures, such as the quality
// that Rainbow takes, so one loop can drive them all.
struct RewardCase {
    const char* name;
    const char* placement;
    std::function<void(CupReference&, CupProperties*, bool isRewarded)> grant;
    std::function<bool(const CupProperties&)> effect;  // what the machine shows, besides the repair
};

const std::vector<RewardCase>& rewardCases() {
    // The chef's effect is simply true because the repair is all it does, and that is checked for
    // each machine anyway. Being a function-local static, the table is built on first use and the
    // returned reference stays valid.
    static const std::vector<RewardCase> cases{
        {"Chef", "GamePlay_CakeFixRoom", [](CupReference& s, CupProperties* c, bool r) { s.Chef(c, 10, r); },
         [](const CupProperties&) { return true; }},
        {"Rainbow", "GamePlay_RainbowColor",
         [](CupReference& s, CupProperties* c, bool r) { s.Rainbow(c, ObjectType::Good, 10, r); },
         [](const CupProperties& cake) { return stacktest::rainbowCreamShown(cake) && cake.isCreamed; }},
        {"RainbowTopping", "GamePlay_RainbowTopping",
         [](CupReference& s, CupProperties* c, bool r) { s.RainbowTopping(c, 10, r); },
         [](const CupProperties& cake) { return shown(cake, &T::rainbowTopping, ObjectType::Good); }},
        {"Unicorn", "GamePlay_Unicorn", [](CupReference& s, CupProperties* c, bool r) { s.Unicorn(c, 10, r); },
         [](const CupProperties& cake) { return shown(cake, &T::Unicorn, ObjectType::Good); }},
        {"Wings", "GamePlay_Wings", [](CupReference& s, CupProperties* c, bool r) { s.Wings(c, 10, r); },
         [](const CupProperties& cake) { return shown(cake, &T::Wings, ObjectType::Good); }},
        {"Pumpkin", "GamePlay_Pumpkin", [](CupReference& s, CupProperties* c, bool r) { s.Pumpkin(c, 10, r); },
         [](const CupProperties& cake) {
             // Also requires the cream to be gone, since the pumpkin replaces it. The table test
             // puts FilledCream1 on each cake first so that this check means something.
             return shown(cake, &T::Pumpkin, ObjectType::Good) && !shown(cake, &T::FilledCream1, ObjectType::Good);
         }},
    };
    return cases;
}

// Every machine covers every cake, each one only when its advert (if any) was watched.
TEST(CupReferenceRewardTable, EachMachineCoversTheWholeStackOnlyWhenItsVideoWasWatched) {
    enum class Outcome { NotRewarded, Watched, ClosedEarly, NoVideo };
    const std::pair<const char*, Outcome> outcomes[] = {
        {"not rewarded", Outcome::NotRewarded},
        {"watched", Outcome::Watched},
        {"closed early", Outcome::ClosedEarly},
        {"no video ready", Outcome::NoVideo},
    };
    for (const RewardCase& c : rewardCases())
        for (const auto& [outcomeName, outcome] : outcomes) {
            SCOPED_TRACE(std::string(c.name) + ", " + outcomeName);
            // A new scene for each of the 24 combinations, six machines with four outcomes, so no
            // pending video or repaired cake is carried into the next.
            stacktest::StackScene s;
            s.build();
            s.join(2);
            std::vector<CupProperties*> cakes = s.onStack();
            cakes.push_back(s.mainCake);
            for (CupProperties* cake : cakes) {
                // Baked first, because a topper such as the unicorn is refused on an unbaked body
                // and the count would then fall short for the wrong reason.
                stacktest::makeBaked(*cake);
                stacktest::show(*cake, &T::FilledCream1, ObjectType::Good);
                stacktest::show(*cake, &T::Toping_1, ObjectType::Bad);
            }
            s.fakes.ads.rewardedReady = outcome != Outcome::NoVideo;
            // Counts a cake only if it has both the repair and the machine's own effect. Two
            // joined cakes and the main cake make 3 the full count.
            auto covered = [&] {
                int n = 0;
                for (CupProperties* cake : cakes) n += (repaired(*cake) && c.effect(*cake)) ? 1 : 0;
                return n;
            };

            c.grant(*s.stack, s.loose[1], outcome != Outcome::NotRewarded);
            EXPECT_EQ(covered(), 0);  // never in the same frame
            if (outcome == Outcome::NotRewarded) {
                // Without a video the effect needs just the next frame, with no 0.2 s wait.
                s.frame();
                EXPECT_EQ(covered(), 3);
                EXPECT_TRUE(s.fakes.ads.calls.empty());
                continue;
            }
            s.runFor(1.0f);  // the loading overlay asks for the video near its end
            EXPECT_EQ(covered(), 0);
            // The count above was already 0, so here it remains to check that no video was
            // requested either.
            if (outcome == Outcome::NoVideo) {
                EXPECT_TRUE(s.fakes.ads.calls.empty());
                continue;
            }
            EXPECT_EQ(s.fakes.ads.calls, std::vector<std::string>{std::string("ShowRewarded ") + c.placement});
            if (outcome == Outcome::ClosedEarly) {
                s.fakes.ads.dropRewards();
                // Much longer than the 0.2 s delay, so an effect wrongly scheduled by the closed
                // video would have shown up by now.
                s.runFor(1.0f);
                EXPECT_EQ(covered(), 0);
                continue;
            }
            s.fakes.ads.grantRewards();
            s.runFor(0.15f);
            EXPECT_EQ(covered(), 0);  // 0.2 s after the reward
            // Makes 0.25 s since the reward, just past the delay, after 0.15 s was shown to be too
            // early.
            s.runFor(0.1f);
            EXPECT_EQ(covered(), 3);
        }
}

TEST_F(CupReferenceRewards, ChefRepairsFilledCakesOnlyAndTheMainCakeLast) {
    build();
    join(2);
    // A filled, burnt cake with bad bunting; a cake never filled with the same faults.
    for (CupProperties* cake : {loose[0], loose[1], mainCake}) {
        stacktest::show(*cake, &T::Baked, ObjectType::Bad);
        stacktest::show(*cake, &T::Toping_1, ObjectType::Bad);
    }
    loose[0]->isFilled = true;
    mainCake->isFilled = true;
    // Passes the unfilled cake on purpose. The cake that reached the machine does not limit the
    // repair to itself, nor does it get one without having been filled.
    stack->Chef(loose[1], 10, false);
    frame();
    for (CupProperties* cake : {loose[0], mainCake}) {
        EXPECT_TRUE(shown(*cake, &T::Baked, ObjectType::Good));
        EXPECT_FALSE(shown(*cake, &T::Baked, ObjectType::Bad));
        EXPECT_TRUE(repaired(*cake));
    }
    EXPECT_TRUE(shown(*loose[1], &T::Baked, ObjectType::Bad));
    EXPECT_TRUE(shown(*loose[1], &T::Toping_1, ObjectType::Bad));
}

TEST_F(CupReferenceRewards, RainbowCreamsEveryCakeAndRepairsTheFilledOnes) {
    build();
    join(2);
    for (CupProperties* cake : {loose[0], loose[1]}) stacktest::show(*cake, &T::Baked, ObjectType::Bad);
    stacktest::show(*loose[0], &T::Toping_1, ObjectType::Bad);
    // Sets this cake apart from loose[1]: both are burnt, but only a filled one gets the chef's
    // repair on top of the rainbow cream.
    loose[0]->isFilled = true;
    stack->Rainbow(loose[0], ObjectType::Good, 10, true);
    runFor(1.0f);
    fakes.ads.grantRewards();
    runFor(0.25f);
    for (CupProperties* cake : {loose[0], loose[1], mainCake}) {
        EXPECT_TRUE(stacktest::rainbowCreamShown(*cake));
        EXPECT_TRUE(shown(*cake, &T::Baked, ObjectType::Good));  // good-bodied whatever it was
    }
    EXPECT_TRUE(repaired(*loose[0]));
    EXPECT_FALSE(shown(*loose[1], &T::Toping_1, ObjectType::Good));  // never filled: no repair
}

TEST_F(CupReferenceRewards, WithNoJoinedCakeTheEffectIsTheMainCakesAlone) {
    buildBakedStack(0);
    // Baked although it is not on the stack, so that a missing unicorn means it was left out and
    // not that the topper was refused.
    stacktest::makeBaked(*loose[0]);
    stack->Unicorn(nullptr, 10, false);
    frame();
    EXPECT_TRUE(shown(*mainCake, &T::Unicorn, ObjectType::Good));
    EXPECT_FALSE(shown(*loose[0], &T::Unicorn, ObjectType::Good));
}

TEST_F(CupReferenceRewards, CoversTheCakesOnTheStackWhenTheEffectRuns) {
    buildBakedStack(2);
    stacktest::makeBaked(*loose[2]);
    stack->Wings(loose[1], 10, true);
    // One second is enough for the video to be requested but not yet rewarded. The stack then
    // changes while the reward is pending, which shows that the cakes are collected when the
    // effect runs and not when the machine is touched.
    runFor(1.0f);
    stack->IncreaseMold(loose[2]);              // joined before the effect runs
    stack->SeperateMold(&loose[1]->transform());  // left before it runs
    fakes.ads.grantRewards();
    runFor(0.3f);
    EXPECT_TRUE(shown(*loose[0], &T::Wings, ObjectType::Good));
    EXPECT_TRUE(shown(*loose[2], &T::Wings, ObjectType::Good));
    EXPECT_FALSE(shown(*loose[1], &T::Wings, ObjectType::Good));
    stacktest::makeBaked(*loose[3]);
    stack->IncreaseMold(loose[3]);  // joined after it ran
    frames(3);
    EXPECT_FALSE(shown(*loose[3], &T::Wings, ObjectType::Good));
}

TEST_F(CupReferenceRewards, WithoutALoadingPanelTheVideoIsAskedForStraightAway) {
    // Has to be set before the scene is built.
    withLoadingPanel = false;
    buildBakedStack(1);
    stack->Chef(loose[0], 10, true);
    EXPECT_EQ(fakes.ads.calls, std::vector<std::string>{"ShowRewarded GamePlay_CakeFixRoom"});
    fakes.ads.grantRewards();
    runFor(0.25f);
    EXPECT_TRUE(repaired(*loose[0]));
    EXPECT_TRUE(repaired(*mainCake));

    // Clears the first request so that the second half can check that an unavailable video leads
    // to no request at all.
    fakes.ads.calls.clear();
    fakes.ads.rewardedReady = false;
    stack->Chef(loose[0], 10, true);
    EXPECT_TRUE(fakes.ads.calls.empty());
}

TEST_F(CupReferenceRewards, RewardArrivingAfterTheStackIsGoneGrantsNothing) {
    buildBakedStack(1);
    stack->Pumpkin(loose[0], 10, true);
    runFor(1.0f);
    ASSERT_EQ(fakes.ads.pendingRewards.size(), 1u);
    // The reward callback is still pending at this point, so granting it afterwards runs it
    // without its stack. The frame in between lets the destruction take effect.
    world.destroy(stack->gameObject());
    frame();
    fakes.ads.grantRewards();
    runFor(0.3f);
    EXPECT_FALSE(shown(*loose[0], &T::Pumpkin, ObjectType::Good));
    EXPECT_FALSE(log.anyErrorContains("timed sequence"));
}

// --- Preset sets ---

TEST_F(CupReferenceRewards, PresetSetDressesEveryCakeAndTheMainCakeAlike) {
    struct SetCase {
        const char* name;
        void (CupReference::*select)();
        const char* dressing;
    };
    const SetCase sets[] = {
        {"set one", &CupReference::SelectCakeSetOne, "Cover.Good Baked.Good rainbowTopping.Good rainbow0 "},
        {"set two", &CupReference::SelectCakeSetTwo,
         "Cover.Good Baked.Good FilledCream1.Good Toping_1.Good Toping_8.Good Unicorn.Good "},
    };
    build();
    join(5);
    // Five cakes in five different states.
    stacktest::show(*loose[0], &T::Baked, ObjectType::Bad);
    stacktest::show(*loose[1], &T::Toping_1, ObjectType::Bad);
    stacktest::show(*loose[1], &T::Baked, ObjectType::Good);
    stacktest::show(*loose[2], &T::FilledCream2, ObjectType::Good);
    loose[0]->ShowPart("bacteria");
    stacktest::show(*loose[3], &T::Unicorn, ObjectType::Good);
    stacktest::show(*loose[3], &T::Toping_9, ObjectType::Bad);
    stacktest::makeBaked(*loose[4]);
    // Both sets are applied to the same cakes in turn, so the second pass also proves that set two
    // removes the rainbow parts left by set one.
    for (const SetCase& set : sets) {
        SCOPED_TRACE(set.name);
        (stack->*set.select)();
        for (CupProperties* cake : {loose[0], loose[1], loose[2], loose[3], loose[4], mainCake})
            EXPECT_EQ(stacktest::dressing(*cake), set.dressing) << cake->name();
    }
}

}  // namespace
