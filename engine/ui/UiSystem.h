#pragma once
// Lays out the canvases, finds what is under a pointer and routes pointer
// events. Each frame's beginFrame, before any start or update:
//   1. input of the frame (Input::beginFrame, once per frame)
//   2. layout, only where something changed (see CanvasLayout): every enabled
//      root canvas is fitted to the screen, and the rects that moved, resized or
//      came and went are placed; the draw list is in canvas sorting order (then
//      the order they were enabled), each tree depth first, parents before
//      children, siblings in order, so later elements draw on top
//   3. the frame's input events in order: down, move (drag) and up of touches
//      (pointer id = finger) and mouse buttons (left -1, right -2, middle -3)
// Hit tests and the draw list always see the current layout: a handler that
// changes the UI is seen by the next event of the same frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

namespace eng {

class Canvas;
class Graphic;

class UiSystem final : public WorldSystem {
public:
    float dragThreshold = 10;  // pixels a pointer moves before a drag begins

    using Element = UiElement;  // one drawn element, in draw order

    void beginFrame(World& world) override;
    void onSceneLoaded(World&) override { orderStale_ = looksStale_ = true; }

    // Brings the layout up to date where something changed and reads the
    // colours, tints and pressed looks afresh. The renderer calls it before drawing.
    void layout(World& world);
    // The draw list, up to date (laid out again first where something changed).
    const std::vector<Element>& elements();
    Vec2 screenSize() const { return screen_; }
    const UiLayoutStats& layoutStats() const { return stats_; }
    // Forgets every kept layout, so the next one starts from nothing (tests
    // compare a kept layout with a fresh one).
    void forgetLayouts();

    // The topmost raycast target under a screen point in the current layout
    // (laid out first where something changed).
    Graphic* raycast(Vec2 screen);
    // Every raycast target under the point, topmost first.
    std::vector<Graphic*> raycastAll(Vec2 screen);

    // Feeds one event as the frame does; for frontends without an Input and for tests.
    void handle(World& world, const InputEvent& event);

    // Called by Canvas.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct Pointer {
        int id = 0;
        MouseButton button = MouseButton::Left;
        Vec2 position{0}, pressPosition{0};
        Ref<GameObject> press, rawPress, drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    // A root canvas in draw order and its elements' range in elements_.
    struct Drawn {
        std::unique_ptr<CanvasLayout> layout;
        std::size_t first = 0, count = 0;
    };
    void sortCanvases();
    void catchUp();  // geometry where marks say so
    void refreshLooks();
    void press(World& world, int id, MouseButton button, Vec2 position);
    void move(int id, Vec2 position);
    void release(World& world, int id, Vec2 position, bool canceled);
    Pointer* find(int id);
    PointerEvent eventFor(const Pointer& p, Vec2 delta) const;
    GameObject* hitObject(Vec2 screen);
    void ensureFresh();  // before a hit test

    World* world_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
    std::vector<Drawn> drawn_;           // the root canvases, in draw order
    std::vector<Canvas*> order_;         // scratch of sortCanvases
    std::vector<Element> elements_;
    std::vector<Element> fresh_;         // a canvas's new elements while they are spliced in
    std::vector<Pointer> pointers_;
    Vec2 screen_{1080, 1920};
    UiLayoutStats stats_;
    bool orderStale_ = true;  // canvases came, went or may have changed order
    bool looksStale_ = true;  // colours and tints may have changed since they were read
};

}  // namespace eng
