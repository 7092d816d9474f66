/*
 * Checks how canvas groups affect what lies below them in the tree: alpha, pointer blocking and
 * interactability. Inner sits in Panel, each with its own group, and Under lies behind both, so a
 * tap at 540,960 is over all three.
 */
#include "engine/ui/CanvasGroup.h"

#include "UiFixture.h"

using eng::CanvasGroup;

namespace {

struct CanvasGroupTest : test::UiFixture {
    eng::GameObject& under = element("Under", {0, 0}, {400, 400});
    eng::GameObject& panel = element("Panel", {0, 0}, {400, 400});
    eng::GameObject& inner = element("Inner", {0, 0}, {200, 200}, &panel);
    CanvasGroup& outerGroup = panel.addComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.addComponent<CanvasGroup>();

    // Runs a frame first so that changed settings reach the elements; -1 means the image is not
    // drawn.
    float drawnAlpha(eng::GameObject& go) {
        frame();
        for (auto& e : ui.elements())
            if (e.graphic.get() == go.getComponent<eng::Image>()) return e.color.a;
        return -1;
    }
};

}  // namespace

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTree) {
    outerGroup.setAlpha(0.5f);
    innerGroup.setAlpha(0.5f);
    inner.getComponent<eng::Image>()->color.a = 0.8f;
    EXPECT_FLOAT_EQ(drawnAlpha(panel), 0.5f);
    // 0.8 of the image * 0.5 * 0.5. effectOn leaves the image's own alpha out and gives 0.25;
    // ignoring the parent group gives 0.8 * 0.5.
    EXPECT_FLOAT_EQ(drawnAlpha(inner), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectOn(inner).alpha, 0.25f);
    innerGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(drawnAlpha(inner), 0.4f);
    outerGroup.setEnabled(false);  // a disabled group counts for nothing
    innerGroup.ignoreParentGroups = false;
    EXPECT_FLOAT_EQ(drawnAlpha(inner), 0.4f);
    outerGroup.setAlpha(7);
    EXPECT_FLOAT_EQ(outerGroup.alpha(), 1);
}

TEST_F(CanvasGroupTest, AGroupThatDoesNotBlockRaycastsLetsPointersThrough) {
    test::PointerSpy& underSpy = spy(under);
    (void)underSpy;
    spy(inner);
    tap({540, 960});
    EXPECT_EQ(takeLog().front(), "Inner.down(0@540,960)");
    // Set on Panel's group alone, yet the tap must pass Inner as well.
    outerGroup.blocksRaycasts = false;
    tap({540, 960});
    EXPECT_EQ(takeLog().front(), "Under.down(0@540,960)");
}

TEST_F(CanvasGroupTest, AGroupThatIsNotInteractableStopsTheButtonsBelowIt) {
    auto& button = inner.addComponent<eng::Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    outerGroup.interactable = false;
    tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isInteractable());
    outerGroup.interactable = true;
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
}
