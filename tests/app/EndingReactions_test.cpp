// The customer's reaction in the shipped game: the bot plays level 1 to the
// last customer, then a finger presses one of the reaction panel's buttons. The
// panel closes at once (so its countdown's default never plays), the customer
// plays the chosen reaction, and the level completes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameSession.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/ending/CakeDistribution.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingAnimPanel.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

void press(eng::World& world, eng::GameObject& button) {
    const eng::Vec2 at = button.getComponent<eng::RectTransform>()->screenRect().center();
    auto* input = world.system<eng::Input>();
    input->queue(eng::InputEvent::touchDown(7, at));
    input->queue(eng::InputEvent::touchUp(7, at));
}

}  // namespace

TEST(EndingReactions, APressedReactionClosesThePanelPlaysAndCompletesTheLevel) {
    struct Row {
        const char* button;
        const char* customerState;  // the state the last customer's animator plays ("" : none of its own)
        const char* shown;          // the ending's prop that shows
    };
    const Row rows[] = {{"DanceButton", "dance", "heart"}, {"EatButton", "Eat", "eatableCake"},
                        {"GiftButton", "", "giftBoxAnim"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        TempData temp(std::string("react-") + row.button);
        resetProcessState();
        app::GameSession session(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        game::GameManager* gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        game::EndingAnimPanel* panel = gm->endingAnimation.get();
        ASSERT_TRUE(runUntil(world, [&] { return panel->gameObject().activeInHierarchy(); }, 240));
        ASSERT_TRUE(panel->GoodPanel->activeSelf()) << "a good run offers the happy reactions";
        ASSERT_FALSE(panel->BadPanel->activeSelf());

        game::CustomerEndingRef* ending = gm->customerEnding.get();
        eng::Animator* customer = ending->allRamps.back()->ramp.anim.get();
        eng::Transform* button = panel->GoodPanel->transform().find(row.button);
        ASSERT_NE(button, nullptr);
        press(world, button->gameObject());
        world.runFrames(2);
        EXPECT_FALSE(panel->gameObject().activeSelf());

        std::set<std::string> states;  // every state the customer went through
        ASSERT_TRUE(runUntil(world, [&] {
            states.insert(customer->currentState());
            return game::GameData::IsLvlComplete;
        }, 10));
        if (*row.customerState) {
            EXPECT_TRUE(states.count(row.customerState)) << ::testing::PrintToString(states);
        }
        // Only the chosen reaction plays: never the other happy one, nor the angry default.
        for (const char* other : {"dance", "Eat", "Yell"})
            if (std::string(other) != row.customerState) {
                EXPECT_FALSE(states.count(other)) << other;
            }
        eng::GameObject* prop = nullptr;
        if (std::string(row.shown) == "heart") prop = ending->heart.get();
        if (std::string(row.shown) == "eatableCake") prop = ending->eatableCake.get();
        if (std::string(row.shown) == "giftBoxAnim") prop = ending->giftBoxAnim.get();
        ASSERT_NE(prop, nullptr);
        EXPECT_TRUE(prop->activeInHierarchy());
    }
}
