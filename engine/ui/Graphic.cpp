/*
 * Gives drawable elements their rect on waking and marks the transform whenever one is enabled,
 * disabled or destroyed, so the layout collects its graphics again.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::awake() {
    if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

void Graphic::onEnable() { transform().raiseChange(Transform::kRearranged); }
void Graphic::onDisable() { transform().raiseChange(Transform::kRearranged); }
void Graphic::onDestroy() { transform().raiseChange(Transform::kRearranged); }

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return getComponentInParent<Canvas>(); }

// Derived classes call this from their own reflect to include the shared fields.
void Graphic::reflectGraphic(Reflector& r) {
    r.field("color", color);
    r.field("raycastTarget", raycastTarget);
}

}  // namespace eng
