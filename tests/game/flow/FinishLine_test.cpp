/*
 * Drives the finish line inside the small flow scene and checks what the manager, the runner, the
 * popup, the fail card and the advert fake look like afterwards. Some tests let the runner carry
 * the main cake into the trigger by physics; others call the trigger handler or the verdict
 * directly, so that the stack can be arranged first. Loading rebuilds the scene and refills the
 * fixture's pointers, while the preferences and service fakes carry over between loads. Scene
 * switches must therefore be set before a run starts, and cakes joined after it.
 */
#include "game/flow/FinishLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

#include "FlowScene.h"

#if __has_include("game/ending/CustomerEndingRef.h")
#include "game/ending/CustomerEndingRef.h"
// With the ending's class in the build, the tests can also tell that the ending has started,
// because it hides the game screen.
#define FINISH_TEST_HAS_ENDING 1
#else
#define FINISH_TEST_HAS_ENDING 0
#endif

using flowtest::FlowFixture;
using game::FinishLine;
using Verdict = game::FinishLine::Verdict;
using Lines = std::vector<std::string>;

namespace {

constexpr float kFinishZ = 13;  // the line stands 3 units past the first level's start

// One baked mould; a spoiled cake is burnt as well.
void dress(game::CupProperties& cake, bool spoiled) {
    game::CupType mould;
    mould.shown = true;
    mould.Baked = {0, 1};
    // Good stays on for a spoiled cake too, so the spoiled verdict has to come from the Bad state
    // and not from a missing Good one.
    mould.setOn(mould.Baked.Good, true);
    mould.setOn(mould.Baked.Bad, spoiled);
    // The list is replaced rather than extended, so a cake can be dressed again later to change it
    // from good to spoiled.
    cake.AllObjs = {mould};
    cake.Index = 0;
}

// The flow scene plus what the finish needs: the cake set selection popup, a
// titled FailOnEnd, a runner body that carries the main cake through triggers,
// and the finish line itself.
class FinishLineTest : public FlowFixture {
protected:
    eng::GameObject* popup = nullptr;
    eng::Text* endTitle = nullptr;
    FinishLine* finish = nullptr;
    eng::BoxCollider* finishCol = nullptr;
    // Read while the scene is being built, so a test has to change it before startRun().
    bool withPopup = true;
    eng::GameObject* ending = nullptr;  // the customer ending, when its class is in the build
    // The cakes here wear no cover textures, which each cake reports as it starts.
    game::testing::LogCapture coverNoise;

    void SetUp() override {
        world.addSystem<eng::Device>(*eng::Device::profile("high"));
        FlowFixture::SetUp();
        writeLayouts();
    }

    // Runs at every load through the scene callback registered by the base class. The base build
    // must come first because it fills s, which the lines below extend; it also activates the
    // manager, so the references set here reach a manager that is already active.
    void build(eng::World& w) override {
        FlowFixture::build(w);
        popup = &w.createObject("cakeUpgradeScreen");
        popup->setActive(false);
        if (withPopup) s.manager->cakeUpgradeScreen = popup;
        endTitle = &w.createObject("Title", &s.failOnEnd->transform()).addComponent<eng::Text>();
        s.failOnEnd->titleText = endTitle;

        // The body sits on the runner and the collider on its child, the main cake. It is the
        // cake's tag that lets an entry count, as the untagged test shows.
        auto& body = s.player->gameObject().addComponent<eng::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        s.mainCake->gameObject().tag = "Player";
        dress(*s.mainCake, false);

        eng::GameObject& line = w.createObject("FinishLine");
        line.transform().setPosition({0, 0, kFinishZ});
        finishCol = &line.addComponent<eng::BoxCollider>();
        finishCol->isTrigger = true;
        // At 5 units per second a 1/60 s frame moves the runner about 0.083 units, so a box 0.5
        // deep takes about six frames to cross and cannot be stepped over.
        finishCol->size = {6, 3, 0.5f};
        finish = &line.addComponent<FinishLine>();

#if FINISH_TEST_HAS_ENDING
        ending = &w.createObject("CustomerEnding");
        s.manager->customerEnding = &ending->addComponent<game::CustomerEndingRef>();
#endif
    }

    // Puts a cake straight into the follow list, without a pickup. Call it after startRun(), since
    // a load replaces the stack. The cake gets no collider, so it cannot enter the trigger unless
    // a test adds one.
    void joinCake(bool spoiled) {
        eng::GameObject& o = world.createObject("Cake" + std::to_string(s.stack->AllObjsToFollow.size()));
        o.tag = "Player";
        auto& cake = o.addComponent<game::CupProperties>();
        dress(cake, spoiled);
        s.stack->AllObjsToFollow.emplace_back(&cake);
    }

    // Loads a fresh scene, touches, and runs the one frame in which the manager notices the touch
    // and starts the run. Starting also asks for a banner, so the advert records are emptied to
    // leave only what the finish asks for.
    void startRun() {
        load();
        touchDown();
        frame();
        fakes.ads.calls.clear();
    }

    // Counts only this exact placement, so a banner or an interstitial asked for elsewhere does
    // not add to it.
    int interstitialsAsked() const {
        return static_cast<int>(std::count(fakes.ads.calls.begin(), fakes.ads.calls.end(),
                                           std::string("ShowInterstitial LevelComplete")));
    }
};

}  // namespace

// --- Reaching the line ---

TEST_F(FinishLineTest, TheStackReachingTheLineStopsTheRunAndFinishesTheLevel) {
    startRun();
    EXPECT_FALSE(s.manager->isLevelfinished);
    // The line is 3 units away and the runner covers 5 per second, so about 36 frames are enough;
    // the cap of 120 frames (2 s) only keeps a broken run from looping forever.
    for (int i = 0; i < 120 && !s.manager->isLevelfinished; ++i) frame();
    ASSERT_TRUE(s.manager->isLevelfinished);
    EXPECT_TRUE(s.player->TempStop);
    EXPECT_FALSE(finishCol->enabled());
    EXPECT_EQ(finish->verdict(), Verdict::Good);
    EXPECT_FALSE(s.manager->canLvlFailed);

    const float stoppedAt = s.player->transform().position().z;
    // Contact is between the edges of two boxes, not their centres, so the stopping point is only
    // near the line.
    EXPECT_NEAR(stoppedAt, kFinishZ, 1.0f);
    // One second both proves that the runner stays put and gives the loading overlay time to ask
    // for the advert.
    world.runFor(1.0);
    EXPECT_EQ(s.player->transform().position().z, stoppedAt);
    EXPECT_EQ(interstitialsAsked(), 1);
}

TEST_F(FinishLineTest, ABodyNotTaggedPlayerPassesThroughWithoutEffect) {
    startRun();
    s.mainCake->gameObject().tag = "Untagged";
    // From z = 10 at 5 units per second, 1.5 s brings the runner to about 17.5, well beyond the 14
    // checked next.
    world.runFor(1.5);
    EXPECT_GT(s.player->transform().position().z, kFinishZ + 1);
    EXPECT_FALSE(s.manager->isLevelfinished);
    EXPECT_FALSE(s.player->TempStop);
    EXPECT_TRUE(finishCol->enabled());
    EXPECT_EQ(finish->verdict(), Verdict::None);
}

// Calls the handler directly so that two entries arrive with no world step between them. The
// disabled collider cannot hold back a direct call, so the handler itself has to ignore the second
// one.
TEST_F(FinishLineTest, TheLineFiresOnceEvenForSeveralEntriesInOneStep) {
    startRun();
    joinCake(false);
    auto& second = s.stack->AllObjsToFollow[0]->gameObject().addComponent<eng::BoxCollider>();
    eng::BoxCollider& untagged = world.createObject("Prop").addComponent<eng::BoxCollider>();
    // An untagged entry first does not use up the line.
    finish->onTriggerEnter(untagged);
    EXPECT_FALSE(s.manager->isLevelfinished);
    finish->onTriggerEnter(*s.mainCollider);
    EXPECT_TRUE(s.manager->isLevelfinished);
    // A second cake arriving in the same step, now spoiled: a second verdict would open the popup.
    dress(*s.stack->AllObjsToFollow[0], true);
    finish->onTriggerEnter(second);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(s.manager->canLvlFailed);
    // Long enough for the overlay to finish; a second finish would have asked for a second
    // interstitial by then.
    world.runFor(1.2);
    EXPECT_EQ(interstitialsAsked(), 1);
}

// --- The verdict ---

TEST_F(FinishLineTest, VerdictTable) {
    struct Row {
        const char* what;
        std::vector<bool> joined;  // spoiled flag of each joined cake, in join order
        bool mainSpoiled;
        int failCount;   // stored "FailCount0"; -1: absent (a first attempt)
        int difficulty;  // the level's difficulty at the finish
        Verdict verdict;
        const char* title;  // FailOnEnd's title afterwards
    };
    // Difficulty 10 always passes the manager's chance check and 0 never does, so the retry rows
    // need no luck. Too few cakes matters only from a fail count of 2 and with fewer than three
    // joined cakes, and a spoiled cake is judged before that.
    const Row rows[] = {
        {"good stack, first attempt", {false, false, false}, false, -1, 5, Verdict::Good, ""},
        {"one spoiled joined cake", {false, true, false}, false, -1, 5, Verdict::SpoiledCakes, ""},
        {"spoiled main cake alone", {}, true, -1, 5, Verdict::SpoiledCakes, ""},
        {"spoiled beats too few cakes", {}, true, 3, 10, Verdict::SpoiledCakes, ""},
        {"first attempt, no cakes, hardest level", {}, false, -1, 10, Verdict::Good, ""},
        {"retried, two cakes, hardest level", {false, false}, false, 2, 10, Verdict::NotEnoughCakes,
         "Not Enough Cakes"},
        {"retried, no cakes, hardest level", {}, false, 3, 10, Verdict::NotEnoughCakes, "Not Enough Cakes"},
        {"retried, three cakes, hardest level", {false, false, false}, false, 2, 10, Verdict::Good, ""},
        {"retried, two cakes, easiest level", {false, false}, false, 2, 0, Verdict::Good, ""},
        {"fail count of 1 is not a retry", {}, false, 1, 10, Verdict::Good, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Preferences outlive a reload, so without this a row would inherit the fail count of the
        // row before.
        prefs().deleteAll();
        if (row.failCount >= 0) prefs().setInt("FailCount0", row.failCount);
        startRun();
        for (bool spoiled : row.joined) joinCake(spoiled);
        dress(*s.mainCake, row.mainSpoiled);
        // Set after the load because creation divides the design value by the fail count: the
        // first level's 4 with a count of 3 would be played at 1.
        s.levels[0]->difficulty = row.difficulty;

        finish->onTriggerEnter(*s.mainCollider);
        const bool failable = row.verdict != Verdict::Good;
        EXPECT_EQ(finish->verdict(), row.verdict);
        EXPECT_EQ(s.manager->canLvlFailed, failable);
        EXPECT_EQ(popup->activeSelf(), row.verdict == Verdict::SpoiledCakes);
        // A spoiled stack leaves the title empty here, since the popup is open and the ending has
        // not yet reported a failure.
        EXPECT_EQ(endTitle->text, row.title);
        EXPECT_TRUE(s.manager->isLevelfinished);
        EXPECT_TRUE(s.player->TempStop);
        EXPECT_FALSE(finishCol->enabled());
#if FINISH_TEST_HAS_ENDING
        // The ending hides the in-run interface as it starts; the popup starts it later itself.
        EXPECT_EQ(s.gamePlay->activeSelf(), row.verdict == Verdict::SpoiledCakes);
#endif
        // Whatever the verdict, the interstitial is offered through the loading overlay.
        EXPECT_EQ(interstitialsAsked(), 0);
        world.runFor(1.0);
        EXPECT_EQ(interstitialsAsked(), 1);
    }
}

TEST_F(FinishLineTest, ARetriedLevelWithTwoCakesIsJudgedTooPoorFourTimesInTen) {
    designDifficulty = {8, 6, 8};
    prefs().setInt("FailCount0", 2);  // failed once before
    startRun();
    ASSERT_EQ(s.levels[0]->difficulty, 4);  // 8 halved by the fail count
    joinCake(false);
    joinCake(false);
    int tooPoor = 0;
    constexpr int kTrials = 2000;
    for (int i = 0; i < kTrials; ++i) {
        // Asks for the verdict directly, because a trigger entry would be accepted only once per
        // scene.
        finish->FailOffer();
        const bool judged = finish->verdict() == Verdict::NotEnoughCakes;
        ASSERT_EQ(s.manager->canLvlFailed, judged);  // each verdict starts from a clean slate
        tooPoor += judged;
    }
    // With 2000 trials at 0.4 the standard deviation is about 0.011, so the 0.04 margin is more
    // than three and a half deviations wide.
    EXPECT_NEAR(static_cast<double>(tooPoor) / kTrials, 0.4, 0.04);
    EXPECT_FALSE(popup->activeSelf());
}

// --- What the finish relies on ---

TEST_F(FinishLineTest, WithoutTheLoadingOverlayTheInterstitialIsAskedForDirectly) {
    withLoadingPanel = false;
    startRun();
    finish->onTriggerEnter(*s.mainCollider);
    // No frame has run since the entry, so the request must have been made inside the handler
    // itself.
    EXPECT_EQ(fakes.ads.calls, (Lines{"ShowInterstitial LevelComplete"}));

    // The fake keeps this setting over the reload. With no advert ready the level must still
    // finish.
    fakes.ads.interstitialReady = false;
    startRun();
    finish->onTriggerEnter(*s.mainCollider);
    EXPECT_TRUE(s.manager->isLevelfinished);
    EXPECT_TRUE(fakes.ads.calls.empty());
}

TEST_F(FinishLineTest, ASpoiledStackWithNoPopupInTheSceneFailsAtTheEndingAndSaysWhy) {
    withPopup = false;
    game::testing::LogCapture log;
    startRun();
    joinCake(true);
    finish->onTriggerEnter(*s.mainCollider);
    EXPECT_EQ(finish->verdict(), Verdict::SpoiledCakes);
    // The missing popup does not soften the verdict: the level stays failable and the card gets
    // its text at once, unlike the verdict table's spoiled rows.
    EXPECT_TRUE(s.manager->canLvlFailed);
    EXPECT_EQ(endTitle->text, "You Burnt All Cakes");
    EXPECT_TRUE(log.anyErrorContains("cakeUpgradeScreen"));
#if FINISH_TEST_HAS_ENDING
    EXPECT_FALSE(s.gamePlay->activeSelf());  // the ending started, with the fail verdict
#endif
}

TEST_F(FinishLineTest, ALineInASceneWithoutGameManagerSwitchesOffAndSaysWhy) {
    eng::World bare;
    bare.addSystem<eng::Device>(*eng::Device::profile("high"));
    // The instance is static and not tied to a world, so it is cleared to make sure the line finds
    // no manager here.
    game::GameManager::ResetStatics();
    game::testing::LogCapture log;
    eng::GameObject& line = bare.createObject("FinishLine");
    auto& box = line.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    auto& lone = line.addComponent<FinishLine>();
    eng::GameObject& cake = bare.createObject("Cake");
    cake.tag = "Player";
    lone.onTriggerEnter(cake.addComponent<eng::BoxCollider>());
    EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(log.anyErrorContains("no GameManager"));
    // Runs past the time an interstitial takes in the other tests, so delayed work that needed a
    // manager would show up.
    bare.runFor(1.2);
    // The local world is destroyed as the test ends, so the fixture's world is made current first
    // for the teardown that follows.
    world.makeCurrent();
}

// --- Level editor ---

TEST_F(FinishLineTest, TheEditorFindsItsColliderAndDrawsAGreenBoxOfItsScaledSize) {
    load();
    EXPECT_EQ(finish->col.get(), finishCol);  // content that names no collider gets its own

    finish->col = nullptr;
    finish->OnValidate();
    EXPECT_EQ(finish->col.get(), finishCol);

    finish->transform().setLocalScale({2, 1, 3});
    const FinishLine::GuideBox box = finish->DrawGuides();
    EXPECT_EQ(box.centre, (eng::Vec3{0, 0, kFinishZ}));
    // The collider's size times the scale, axis by axis: 6 x 2 = 12, 3 x 1 = 3 and 0.5 x 3 = 1.5.
    // The centre stays where the line stands.
    EXPECT_EQ(box.size, (eng::Vec3{12, 3, 1.5f}));
    EXPECT_EQ(box.color, (eng::Color{0, 1, 0, 0.5f}));
}
