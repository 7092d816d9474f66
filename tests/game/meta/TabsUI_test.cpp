/*
 * Builds a tab bar in a test scene and checks which panel shows, how the tab buttons look and
 * which events go out. The fixture wires buttons, panels and a listener while the bar's object is
 * inactive, then switches it on, so start-up sees finished lists. The tests advance time and
 * compare panels, colours, heights and the recorded events, first for matching lists and then for
 * lists of unequal length.
 */
#include "game/meta/TabsUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/TabButtonUI.h"
#include "tests/game/meta/ShopScene.h"

namespace {

const eng::Color kGrey{0.8f, 0.8f, 0.8f, 1};

class TabsUITest : public shoptest::ShopScene {
protected:
    game::TabsUI* bar = nullptr;
    std::vector<int> changes;  // OnTabChange's arguments

    // A bar of `buttons` tab buttons over `panels` panels, each panel shown as the scene has it.
    void makeBar(int buttons, int panels) {
        eng::GameObject& o = world.createObject("Tabs");
        o.setActive(false);
        bar = &o.addComponent<game::TabsUI>();
        eng::GameObject& row = world.createObject("Buttons", &o.transform());
        eng::GameObject& pages = world.createObject("Pages", &o.transform());
        bar->parentBtns = &row.transform();
        bar->parentContent = &pages.transform();
        for (int i = 0; i < buttons; ++i) {
            eng::GameObject& b = world.createObject("Tab" + std::to_string(i), &row.transform());
            b.addComponent<eng::RectTransform>();
            auto& tab = b.addComponent<game::TabButtonUI>();
            tab.uiButton = &b.addComponent<eng::Button>();
            tab.uiImage = &b.addComponent<eng::Image>();
            bar->tabBtns.push_back(&tab);
        }
        for (int i = 0; i < panels; ++i) bar->tabContent.push_back(&world.createObject("Page" + std::to_string(i), &pages.transform()));
        // Added before activation, because start-up itself reports tab 0 and the first test
        // expects to find that call in the list.
        bar->OnTabChange.addListener([this](int i) { changes.push_back(i); });
        o.setActive(true);
    }
    game::TabButtonUI& tab(int i) { return *bar->tabBtns[i].get(); }
    std::vector<bool> shown() {
        std::vector<bool> out;
        for (const auto& p : bar->tabContent) out.push_back(p->activeSelf());
        return out;
    }
};

}  // namespace

TEST_F(TabsUITest, StartingShowsTabZeroRaisedGreyAndNotPressable) {
    makeBar(3, 3);
    frame();
    // Gives the raise time to finish, since the heights below are compared as settled values, to
    // within 1e-4.
    runFor(0.3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(tab(0).uiImage->color, kGrey);
    EXPECT_EQ(tab(1).uiImage->color, eng::Color::white());
    EXPECT_NEAR(tab(0).transform().localPosition().y, 20, 1e-4);
    EXPECT_NEAR(tab(1).transform().localPosition().y, 0, 1e-4);
    EXPECT_FALSE(tab(0).uiButton->interactable);
    EXPECT_TRUE(tab(1).uiButton->interactable);
    // Starting counts as a change of tab: one upgrade event and one OnTabChange(0), without a
    // press.
    EXPECT_EQ(upgradesRaised, 1);
    EXPECT_EQ(changes, (std::vector<int>{0}));

    bar->OnTabButtonClicked(0);  // the shown tab again: nothing
    EXPECT_EQ(upgradesRaised, 1);
    EXPECT_EQ(changes.size(), 1u);

    // A press on tab 2 goes through its button's click.
    tab(2).uiButton->onClick.invoke();
    runFor(0.3);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(tab(0).uiImage->color, eng::Color::white());
    EXPECT_EQ(tab(2).uiImage->color, kGrey);
    EXPECT_NEAR(tab(0).transform().localPosition().y, 0, 1e-4);
    EXPECT_NEAR(tab(2).transform().localPosition().y, 20, 1e-4);
    EXPECT_TRUE(tab(0).uiButton->interactable);
    EXPECT_FALSE(tab(2).uiButton->interactable);
    // Holds the tab that was left, 0, not the one now shown, 2.
    EXPECT_EQ(bar->previous, 0);
    EXPECT_EQ(changes, (std::vector<int>{0, 2}));
    EXPECT_EQ(upgradesRaised, 2);
}

TEST_F(TabsUITest, ABarWithMoreButtonsThanPanelsLogsItAndLeavesThePanelsAlone) {
    // Must exist before makeBar, or an error logged during set-up would be missed.
    game::testing::LogCapture log;
    makeBar(3, 2);
    frame();
    EXPECT_TRUE(log.anyErrorContains(
        "!!Number of <b>[Buttons]</b> is not the same as <b>[Contents]</b> (3 buttons & 2 Contents)"));
    // The panels were created active and stay so: with 3 buttons against 2 panels no tab is
    // selected, so none is hidden, no event goes out and button 0 stays pressable.
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(upgradesRaised, 0);
    EXPECT_TRUE(tab(0).uiButton->interactable);
}
