#include "game/meta/CakeSelectionPopUp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/FailScreen.h"
#include "game/flow/FinishLine.h"
#include "tests/game/ending/EndingScene.h"

using game::CakeSelectionPopUp;
using game::CupProperties;
using game::ObjectType;
using T = CupProperties::CupType;

namespace {

// The ending scene at the finish with a spoiled cake in the stack: the finish
// line's verdict has opened the popup, and the end screen still has its own title.
struct PopUpScene : endingtest::EndingScene {
    CakeSelectionPopUp* popup = nullptr;
    eng::GameObject* gameplay = nullptr;
    eng::Text* endTitle = nullptr;
    CupProperties* spoiled = nullptr;

    void arriveWithASpoiledCake() {
        buildEnding();
        join(3);
        stacktest::makeBaked(*loose[0]);
        stacktest::makeBaked(*loose[1]);
        spoiled = loose[2];
        stacktest::show(*spoiled, &T::Baked, ObjectType::Bad);
        stacktest::makeBaked(*mainCake);

        gameplay = &world.createObject("GamePlayScreen");
        manager->GamePlayScreen = gameplay;  // the ending hides it as it starts
        eng::GameObject& failEnd = world.createObject("FailOnEnd");
        failEnd.setActive(false);
        manager->FailOnEnd = &failEnd.addComponent<game::FailScreen>();
        endTitle = &world.createObject("Title", &failEnd.transform()).addComponent<eng::Text>();
        endTitle->text = "NOT ENOUGH CAKES";
        manager->FailOnEnd->titleText = endTitle;
        eng::GameObject& popupObject = world.createObject("cakeUpgradeScreen");
        popupObject.setActive(false);
        popup = &popupObject.addComponent<CakeSelectionPopUp>();
        manager->cakeUpgradeScreen = &popupObject;

        world.createObject("FinishLine").addComponent<game::FinishLine>().FailOffer();
    }
    // How a cake dressed with a set looks, on a cake that is not on the stack.
    std::string setDressing(void (CupProperties::*set)()) {
        (loose[3]->*set)();
        return stacktest::dressing(*loose[3]);
    }
};

struct ChoiceCase {
    const char* name;
    void (CakeSelectionPopUp::*choose)();
    void (CupProperties::*set)();  // null: the cakes are left as they are
    bool canLvlFailed;
    const char* title;
};

}  // namespace

TEST(CakeSelectionPopUp, EachChoiceSettlesTheVerdictAndStartsTheEnding) {
    const ChoiceCase cases[] = {
        {"set one", &CakeSelectionPopUp::OnCakeSetOne, &CupProperties::CakeSetOne, false, "NOT ENOUGH CAKES"},
        {"set two", &CakeSelectionPopUp::OnCakeSetTwo, &CupProperties::CakeSetTwo, false, "NOT ENOUGH CAKES"},
        {"decline", &CakeSelectionPopUp::Cross, nullptr, true, "You Burnt All Cakes"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        PopUpScene s;
        s.arriveWithASpoiledCake();
        ASSERT_TRUE(s.popup->gameObject().activeSelf());
        ASSERT_TRUE(s.manager->canLvlFailed);
        ASSERT_TRUE(s.gameplay->activeSelf());  // the finish left the start of the ending to the popup
        const std::string expected = c.set ? s.setDressing(c.set) : stacktest::dressing(*s.spoiled);

        (s.popup->*c.choose)();
        EXPECT_FALSE(s.popup->gameObject().activeSelf());
        EXPECT_EQ(s.manager->canLvlFailed, c.canLvlFailed);
        EXPECT_EQ(s.endTitle->text, c.title);
        EXPECT_FALSE(s.gameplay->activeSelf());  // the ending has started
        for (CupProperties* cake : {s.loose[0], s.loose[1], s.loose[2], s.mainCake}) {
            if (c.set) {
                EXPECT_EQ(stacktest::dressing(*cake), expected) << cake->name();
            }
            EXPECT_EQ(cake->IsBadCake(), !c.set && cake == s.spoiled) << cake->name();
        }

        // The first choice is final.
        if (c.set)
            s.popup->Cross();
        else
            s.popup->OnCakeSetOne();
        EXPECT_EQ(s.manager->canLvlFailed, c.canLvlFailed);
        EXPECT_EQ(s.endTitle->text, c.title);
        EXPECT_EQ(s.spoiled->IsBadCake(), !c.set);
    }
}
