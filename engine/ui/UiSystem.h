#pragma once
// Lays out the canvases, finds what is under a pointer and routes pointer
// events. Each frame's beginFrame, before any start or update:
//   1. input of the frame (Input::beginFrame, once per frame)
//   2. layout: every enabled canvas is fitted to the screen, every rect placed,
//      and the draw list rebuilt: canvases by sorting order (then by when they
//      were enabled), each tree depth first, parents before children, siblings
//      in order, so later elements draw on top
//   3. the frame's input events in order: down, move (drag) and up of touches
//      (pointer id = finger) and mouse buttons (left -1, right -2, middle -3)
// A handler that changes the UI marks the layout stale, so the next event of
// the same frame sees the change.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Canvas;
class Graphic;
class Button;

class UiSystem final : public WorldSystem {
public:
    float dragThreshold = 10;  // pixels a pointer moves before a drag begins

    // One drawn element of the last layout, in draw order.
    struct Element {
        Ref<Graphic> graphic;
        Canvas* canvas = nullptr;
        Vec2 corners[4];        // screen pixels: bottom-left, top-left, top-right, bottom-right
        Color color;            // graphic colour x button tint x group alpha
        float scale = 1;        // a pressed button's look
        bool raycast = false;   // a raycast target whose groups let pointers hit it
        bool interactable = true;
        // Screen point -> fractions (0..1) across and up the rect.
        Vec2 origin{0};
        glm::mat2 toUnit{1};
        bool hittable = false;
    };

    void beginFrame(World& world) override;
    void onSceneLoaded(World&) override { stale_ = true; }

    // Fits the canvases and rebuilds the draw list. The renderer calls it
    // before drawing; beginFrame calls it too.
    void layout(World& world);
    const std::vector<Element>& elements() const { return elements_; }
    Vec2 screenSize() const { return screen_; }

    // The topmost raycast target under a screen point, from the last layout
    // (laid out again first when a handler changed the UI since).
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

    struct ButtonNode {
        Button* button;
        bool groupsInteractable;
        std::size_t firstElement, endElement;  // its subtree's elements
        Vec2 center;                           // of its rect, in pixels
    };
    void layoutTree(Transform& node, Canvas& canvas, const CanvasGroup::Effect& group,
                    std::vector<ButtonNode>& buttons);
    void press(World& world, int id, MouseButton button, Vec2 position);
    void move(int id, Vec2 position);
    void release(World& world, int id, Vec2 position, bool canceled);
    Pointer* find(int id);
    PointerEvent eventFor(const Pointer& p, Vec2 delta) const;
    GameObject* hitObject(Vec2 screen);
    void ensureFresh();

    World* world_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
    std::vector<Element> elements_;
    std::vector<Pointer> pointers_;
    Vec2 screen_{1080, 1920};
    bool stale_ = true;
};

}  // namespace eng
