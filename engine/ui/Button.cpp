/*
 * Tracks which pointers hold a button down, picks the tint that follows from that, and invokes
 * onClick when a click arrives while it is interactable. Its own flag, its active state and the
 * canvas groups around it must all allow interaction.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Button::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

// The layout keeps which buttons tint what: tell it when this one comes or goes.
void Button::onEnable() { transform().raiseChange(Transform::kRearranged); }

void Button::onDisable() {
    // A release may not reach a disabled button, so held presses are dropped here instead of
    // surviving until it is enabled again.
    pressedBy_.clear();
    transform().raiseChange(Transform::kRearranged);
}

void Button::onDestroy() { transform().raiseChange(Transform::kRearranged); }

void Button::reflect(Reflector& r) {
    r.field("interactable", interactable);
    r.field("targetGraphic", targetGraphic);
    r.field("normalColor", normalColor);
    r.field("pressedColor", pressedColor);
    r.field("disabledColor", disabledColor);
    r.field("pressedScale", pressedScale, {0.1f, 2});
}

bool Button::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::effectOn(gameObject()).interactable;
}

// The caller supplies the groups' state, so no group lookup happens here. The disabled colour wins
// over the pressed one.
Color Button::tint(bool groupsInteractable) const {
    if (!interactable || !groupsInteractable || !enabled()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Button::onPointerDown(const PointerEvent& e) {
    if (!isInteractable()) return;
    // Each pointer id is stored once, even if its press is reported twice.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) == pressedBy_.end())
        pressedBy_.push_back(e.pointerId);
}

// Has no interactable check, so a press still ends if the button was switched off while held.
void Button::onPointerUp(const PointerEvent& e) { std::erase(pressedBy_, e.pointerId); }

void Button::onPointerClick(const PointerEvent&) {
    if (isInteractable()) onClick.invoke();
}

}  // namespace eng
