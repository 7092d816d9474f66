#pragma once
// A pressable UI element. It clicks when a pointer goes down and comes up on
// it while it is interactable (its own flag and every canvas group above it).
// While pressed, or when not interactable, it tints its target graphic.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Graphic;

class Button final : public ComponentOf<Button>,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;                    // = the graphic on this object
    Color normalColor = Color::white();            // tints multiply the graphic's colour
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;                    // drawn size while pressed (1 = no change)
    UiEvent onClick;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;

    bool isInteractable() const;  // own flag, canvas groups, active and enabled
    bool isPressed() const { return !pressedBy_.empty(); }
    // The tint for its graphic, given whether the groups above allow interaction.
    Color tint(bool groupsInteractable = true) const;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

private:
    // Pointer ids holding it down; engine state, so a clone starts unpressed.
    struct Presses : std::vector<int> {
        Presses() = default;
        Presses(const Presses&) : std::vector<int>() {}
        Presses& operator=(const Presses&) = delete;
    };
    Presses pressedBy_;
};

}  // namespace eng
