/*
 * Drives a Button with touches and checks its clicks, listeners, cloning and state tints.
 * Positions are written in canvas units and turned into screen points by screenAt; queued touches
 * are handled when the next frame runs. A listener added by the fixture counts the clicks on Ok.
 */
#include "engine/ui/Button.h"

#include "UiFixture.h"

using eng::InputEvent;
using eng::Vec2;

namespace {

// Ok spans x -300 to -100 and Other x 100 to 300, with a gap between them. Other has no Button, so
// it serves only as a place to press or release elsewhere.
struct ButtonTest : test::UiFixture {
    eng::GameObject& ok = element("Ok", {-200, 0}, {200, 100});
    eng::GameObject& other = element("Other", {200, 0}, {200, 100});
    eng::Button& button = ok.addComponent<eng::Button>();
    int clicks = 0;
    ButtonTest() { button.onClick.addListener([this] { ++clicks; }); }
};

}  // namespace

TEST_F(ButtonTest, ClicksOnlyWhenInteractableAndPressedAndReleasedOnIt) {
    struct Row {
        bool interactable;
        Vec2 down, up;
        int clicks;
    };
    const Vec2 onOk{-200, 0}, onOther{200, 0}, nowhere{0, 600};
    const Row rows[] = {
        {true, onOk, onOk, 1},
        {false, onOk, onOk, 0},
        {true, onOk, onOther, 0},
        {true, onOther, onOk, 0},
        {true, nowhere, onOk, 0},
        {true, onOk, {-120, 30}, 1},  // still inside the button
    };
    for (const Row& r : rows) {
        // The rows share one button, so the count starts again for each.
        clicks = 0;
        button.interactable = r.interactable;
        input.queue(InputEvent::touchDown(0, screenAt(r.down)));
        // A frame between press and release lets isPressed be read while the finger is down.
        frame();
        EXPECT_EQ(button.isPressed(), r.interactable && r.down == onOk);
        input.queue(InputEvent::touchUp(0, screenAt(r.up)));
        frame();
        EXPECT_FALSE(button.isPressed());
        EXPECT_EQ(clicks, r.clicks) << r.interactable << " " << r.down.x << " -> " << r.up.x;
    }
}

TEST_F(ButtonTest, ListenersAreRemovedByIdOrAllAtOnce) {
    std::vector<std::string> calls;
    const auto first = button.onClick.addListener([&] { calls.push_back("first"); });
    // Removes another listener while the click is still being delivered. The first click logs
    // both, the second only this one, and its repeated removal does nothing.
    const auto second = button.onClick.addListener([&] {
        calls.push_back("second");
        button.onClick.removeListener(first);  // takes effect from the next click
    });
    tap(screenAt({-200, 0}));
    tap(screenAt({-200, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_FALSE(button.onClick.removeListener(first));
    EXPECT_TRUE(button.onClick.removeListener(second));
    EXPECT_EQ(button.onClick.listenerCount(), 1);  // the fixture's counter
    button.onClick.removeAllListeners();
    // The counter saw the two earlier taps, so it is reset before checking that it is no longer
    // called.
    clicks = 0;
    tap(screenAt({-200, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AClonedButtonStartsWithoutTheOriginalsListeners) {
    auto& copy = world.instantiate(ok, &canvasObject.transform());
    // Moved away from the original, so the tap can reach only the copy.
    copy.transform().setLocalPosition({0, 500, 0});
    tap(screenAt({0, 500}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(copy.getComponent<eng::Button>()->onClick.listenerCount(), 0);
    // The reference must point to the copy's own image, or the copy would tint the original.
    EXPECT_EQ(copy.getComponent<eng::Button>()->targetGraphic.get(), copy.getComponent<eng::Image>());
}

TEST_F(ButtonTest, TintShowsPressedAndDisabledStates) {
    ok.getComponent<eng::Image>()->color = {1, 0, 0, 1};
    // Reads the colour that would be drawn, tint included, rather than the Image's own; clear
    // means that the image is not in the list.
    auto colourOf = [&] {
        ui.layout(world);  // as the renderer does before drawing
        for (auto& e : ui.elements())
            if (e.graphic.get() == ok.getComponent<eng::Image>()) return e.color;
        return eng::Color::clear();
    };
    frame();
    EXPECT_EQ(colourOf(), (eng::Color{1, 0, 0, 1}));
    input.queue(InputEvent::touchDown(0, screenAt({-200, 0})));
    frame();
    // The pressed tint scales red: 1 * 0.78.
    EXPECT_EQ(colourOf(), (eng::Color{0.78f, 0, 0, 1}));
    input.queue(InputEvent::touchUp(0, screenAt({-200, 0})));
    // Switched off before the frame that handles the release, so the button goes straight from
    // pressed to disabled.
    button.interactable = false;
    frame();
    EXPECT_EQ(colourOf(), (eng::Color{0.78f, 0, 0, 0.5f}));
}
