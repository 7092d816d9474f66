#pragma once
// Base of the UI elements that draw (Image, Text): a colour and whether the
// element catches pointers. A graphic needs a RectTransform on its object and
// adds one when it wakes without it. Switched on or off, or removed, it tells
// the UI layout through its Transform's change marks.
#include "engine/core/Component.h"

namespace eng {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // catches pointers (and blocks those behind it)

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the canvas it is drawn on, if any

protected:
    void reflectGraphic(Reflector& r);
};

}  // namespace eng
