#include "game/ending/EndingAnimPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ending/EndingScene.h"

namespace endingtest {
namespace {

TEST_F(EndingFixture, CountsDownFiveSecondsThenPicksTheDefaultReactionAndCloses) {
    buildEnding();
    bake(*mainCake);
    panel->gameObject().setActive(true);
    EXPECT_TRUE(panel->timerImg->gameObject().activeSelf());
    frame();
    EXPECT_EQ(panel->timerText->text.substr(0, 2), "4.");
    EXPECT_EQ(panel->timerText->text.size(), std::string("4.983 sec").size());
    EXPECT_EQ(panel->timerText->text.substr(5), " sec");

    runFor(2.5f);
    EXPECT_NEAR(panel->timerImg->fillAmount(), (5.0f - 2.5f - 2.0f / 60) / 5.0f, 0.02f);
    runFor(2.3f);  // 4.8 s in: still open
    EXPECT_TRUE(panel->gameObject().activeSelf());
    runFor(0.3f);  // past 5 s
    EXPECT_FALSE(panel->gameObject().activeSelf());
    frame();
    EXPECT_EQ(customerState(rampCount - 1), "dance");  // good main cake
}

TEST_F(EndingFixture, ClosingThePanelEndsTheCountdownWithoutAReaction) {
    buildEnding();
    panel->gameObject().setActive(true);
    runFor(1);
    panel->gameObject().setActive(false);  // what a reaction button does
    runFor(10);
    EXPECT_EQ(customerState(rampCount - 1), "Idle");
    EXPECT_TRUE(endings().empty());
}

TEST_F(EndingFixture, ReopeningThePanelStartsTheCountdownAgain) {
    buildEnding();
    panel->gameObject().setActive(true);
    runFor(3);
    panel->gameObject().setActive(false);
    panel->gameObject().setActive(true);
    runFor(4);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    runFor(1.2f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
}  // namespace endingtest
