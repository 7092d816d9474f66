#pragma once
// Pointer events of the UI and the small interfaces that receive them. A
// component implements the ones it needs next to its Component base:
//   class TouchArea : public eng::ComponentOf<TouchArea>, public eng::PointerDownHandler { ... };
// Events go to the topmost raycast target under the pointer and then up its
// parents to the first object with an enabled component that handles them.
#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace eng {

class GameObject;

// Pointer ids: touches are their finger id (0 and up); the mouse buttons are
// negative: left -1, right -2, middle -3.
inline constexpr int kMouseLeftPointer = -1;
inline constexpr int mousePointerId(MouseButton b) { return -1 - static_cast<int>(b); }

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};       // screen pixels, origin bottom-left, y up
    Vec2 delta{0};          // pixels moved since the last event of this pointer
    Vec2 pressPosition{0};  // where the pointer went down
    MouseButton button = MouseButton::Left;  // Left for touches
    bool dragging = false;
    GameObject* pressed = nullptr;  // the object that took the press, if any
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
// Goes to the object that took the press, wherever the pointer is now.
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
// Down and up on the same object, with no drag taking the pointer away.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
};
// Drags go to the object under the press that handles them; they begin once
// the pointer has moved the drag threshold from where it went down.
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};

}  // namespace eng
