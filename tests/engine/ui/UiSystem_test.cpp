/*
 * Drives UiSystem with queued touch and mouse events and checks which object receives which
 * callback, in what order. Most tests build a few overlapping elements, step one frame to settle
 * them, queue input and step again. Callbacks from the spies, the buttons and a small drag handler
 * all write to the fixture's shared log, so its order is the order of delivery.
 */
#include "engine/ui/UiSystem.h"

#include "UiFixture.h"

using eng::InputEvent;
using eng::MouseButton;
using eng::Vec2;
using V = std::vector<std::string>;

namespace {
struct UiSystemTest : test::UiFixture {};
}  // namespace

TEST_F(UiSystemTest, TheTopmostTargetTakesThePointer) {
    auto& back = element("Back", {0, 0}, {600, 600});
    auto& child = element("Child", {-100, 0}, {200, 200}, &back);  // children draw over their parent
    auto& front = element("Front", {100, 0}, {200, 200});           // later siblings draw over earlier ones
    spy(back);
    spy(child);
    spy(front);
    // A second canvas sorted higher covers the first.
    auto& overlayRoot = world.createObject("Overlay");
    overlayRoot.addComponent<eng::Canvas>().sortingOrder = 1;
    auto& overlay = world.createObject("Popup", &overlayRoot.transform());
    // This object is built without element(), which would put it under the first canvas.
    overlay.addComponent<eng::RectTransform>().setSizeDelta({100, 100});
    overlay.addComponent<eng::Image>();
    overlay.transform().setLocalPosition({0, 250, 0});
    spy(overlay);
    frame();

    struct Row {
        Vec2 at;
        const char* who;
    };
    // Back reaches 300 units each way, so it lies under the first three points as well and must
    // lose each of them. The fourth meets Back alone, and x 400 is outside everything.
    const Row rows[] = {{{-100, 0}, "Child"}, {{100, 0}, "Front"}, {{0, 250}, "Popup"},
                        {{0, -250}, "Back"},   {{400, 0}, nullptr}};
    for (const Row& r : rows) {
        // Press and release go through in a single frame, and a hit gives exactly three entries:
        // down, up, click.
        tap(screenAt(r.at));
        const V got = takeLog();
        if (!r.who) {
            EXPECT_TRUE(got.empty()) << r.at.x;
            continue;
        }
        // Stops the test before the indexing below if entries are missing.
        ASSERT_EQ(got.size(), 3u) << r.who;
        // Cuts off the id and position, so only the receiver and the kind are compared.
        EXPECT_EQ(got[0].substr(0, got[0].find('(')), std::string(r.who) + ".down");
        EXPECT_EQ(got[2].substr(0, got[2].find('(')), std::string(r.who) + ".click");
    }
}

TEST_F(UiSystemTest, EventsCarryThePointerIdAndScreenPositionAndBubbleToAHandlingParent) {
    auto& area = element("Area", {0, 0}, {1080, 1920}, nullptr, /*withImage=*/true);
    element("Decor", {0, 0}, {100, 100}, &area);  // no handler: its parent takes the events
    // At scale 1 the label's centre is screen point (540, 1260), where the mouse presses below.
    auto& label = element("Label", {0, 300}, {100, 100}, &area, false);
    label.addComponent<eng::Text>();  // not a raycast target: the pointer passes through
    spy(area);
    frame();

    input.queue(InputEvent::touchDown(2, {540, 960}));
    input.queue(InputEvent::mouseDown(MouseButton::Left, {540, 1260}));
    frame();
    // Released one pixel away from the press, to show that up and click carry the release position
    // and not the stored one. The left mouse button appears in the log as pointer -1, apart from
    // the finger ids.
    input.queue(InputEvent::touchUp(2, {541, 961}));
    input.queue(InputEvent::mouseUp(MouseButton::Left, {540, 1260}));
    frame();
    EXPECT_EQ(takeLog(), (V{"Area.down(2@540,960)", "Area.down(-1@540,1260)", "Area.up(2@541,961)",
                            "Area.click(2@541,961)", "Area.up(-1@540,1260)", "Area.click(-1@540,1260)"}));
}

TEST_F(UiSystemTest, UpGoesToThePressedObjectAndClicksOnlyWhenReleasedOverIt) {
    auto& a = element("A", {-200, 0}, {200, 200});
    auto& b = element("B", {200, 0}, {200, 200});
    spy(a);
    spy(b);
    frame();
    input.queue(InputEvent::touchDown(0, screenAt({-200, 0})));
    frame();
    input.queue(InputEvent::touchUp(0, screenAt({200, 0})));  // slid off A and let go over B
    frame();
    const V got = takeLog();
    // Two entries leave no room for a click on either object, nor for anything reaching B,
    // although the finger was let go over it.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].rfind("A.down", 0), 0u);
    EXPECT_EQ(got[1].rfind("A.up", 0), 0u);
}

TEST_F(UiSystemTest, DragsBeginPastTheThresholdAndEndWithTheRelease) {
    auto& pad = element("Pad", {0, 0}, {800, 800});
    spy(pad);
    frame();
    input.queue(InputEvent::touchDown(0, {540, 960}));
    // The press point stays the reference: 5 pixels away is below the threshold, 20 pixels is
    // beyond it.
    input.queue(InputEvent::touchMove(0, {545, 960}));  // 5 px: still a press
    frame();
    input.queue(InputEvent::touchMove(0, {560, 960}));  // 20 px: a drag
    frame();
    input.queue(InputEvent::touchMove(0, {600, 960}));
    // Move and release share a frame and are still handled one after the other, so the last drag
    // comes before the up. The click survives because the pad took both the press and the drag;
    // the end of the drag comes last.
    input.queue(InputEvent::touchUp(0, {600, 960}));
    frame();
    EXPECT_EQ(takeLog(), (V{"Pad.down(0@540,960)", "Pad.begin(0@560,960)", "Pad.drag(0@560,960)",
                            "Pad.drag(0@600,960)", "Pad.up(0@600,960)", "Pad.click(0@600,960)",
                            "Pad.end(0@600,960)"}));
}

TEST_F(UiSystemTest, ADragTakenByAnotherObjectEndsThePressWithoutAClick) {
    // A button-like spy inside a scrolling list: the list takes the drag.
    struct DragOnly : eng::ComponentOf<DragOnly>, eng::BeginDragHandler, eng::DragHandler {
        // Must be set before the first drag, because both handlers write through it directly.
        std::vector<std::string>* log = nullptr;
        void onBeginDrag(const eng::PointerEvent&) override { log->push_back("List.begin"); }
        void onDrag(const eng::PointerEvent&) override { log->push_back("List.drag"); }
    };
    auto& list = element("List", {0, 0}, {800, 800});
    list.addComponent<DragOnly>().log = &log;
    auto& item = element("Item", {0, 0}, {200, 200}, &list);
    auto& button = item.addComponent<eng::Button>();
    // The button takes the press but no drag, so the drag goes up to the list that contains it.
    button.onClick.addListener([&] { log.push_back("Item.click"); });
    frame();
    input.queue(InputEvent::touchDown(0, {540, 960}));
    frame();
    EXPECT_TRUE(button.isPressed());
    input.queue(InputEvent::touchMove(0, {540, 1000}));
    frame();
    EXPECT_FALSE(button.isPressed());  // the list took the pointer
    // Let go over the item again, at the very point of the press. The missing click therefore
    // comes from the list taking the pointer and not from where it was released.
    input.queue(InputEvent::touchUp(0, {540, 960}));
    frame();
    EXPECT_EQ(takeLog(), (V{"List.begin", "List.drag"}));
}

TEST_F(UiSystemTest, AHandlerThatHidesThePanelIsSeenByTheNextEventOfTheFrame) {
    auto& under = element("Under", {0, 0}, {400, 400});
    auto& panel = element("Panel", {0, 0}, {400, 400});
    spy(under);
    // Runs while the first finger's release is being handled, with the second finger's press still
    // waiting in the same frame.
    panel.addComponent<eng::Button>().onClick.addListener([&] { panel.setActive(false); });
    frame();
    input.queue(InputEvent::touchDown(1, {540, 960}));
    input.queue(InputEvent::touchUp(1, {540, 960}));
    input.queue(InputEvent::touchDown(2, {540, 960}));
    frame();
    // The second press has to look for its target afresh. A target found at the start of the frame
    // would still be the panel, and Under would get nothing.
    EXPECT_EQ(takeLog(), (V{"Under.down(2@540,960)"}));
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(UiSystemTest, DisabledOrInactiveElementsAreNotHit) {
    auto& under = element("Under", {0, 0}, {400, 400});
    auto& over = element("Over", {0, 0}, {400, 400});
    spy(under);
    spy(over);
    // Switches off the graphic alone; the object and its spy stay active.
    over.getComponent<eng::Image>()->setEnabled(false);
    frame();
    EXPECT_EQ(ui.raycast({540, 960}), under.getComponent<eng::Image>());
    over.getComponent<eng::Image>()->setEnabled(true);
    frame();
    EXPECT_EQ(ui.raycast({540, 960}), over.getComponent<eng::Image>());
    over.setActive(false);
    frame();
    // Asks for every hit, so a single entry shows that Over is gone from the list and not just
    // sorted lower.
    EXPECT_EQ(ui.raycastAll({540, 960}), (std::vector<eng::Graphic*>{under.getComponent<eng::Image>()}));
}
