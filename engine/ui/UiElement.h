#pragma once
// One drawn element of the UI layout: a graphic with where it sits on screen
// and how it looks this frame. The UI system keeps them in draw order.
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class Canvas;
class Graphic;

struct UiElement {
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

}  // namespace eng
