#pragma once
// Fades and locks a whole UI subtree. Alpha multiplies down the tree (a group
// at 0.5 under a group at 0.5 shows at 0.25); a group that is not interactable
// makes every button below it non-interactable; one that does not block
// raycasts lets pointers pass through everything below it. A group that
// ignores parent groups starts the chain afresh. Disabled groups count for nothing.
#include "engine/core/Component.h"

namespace eng {

class GameObject;

class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    void setAlpha(float a);  // clamped to 0..1; = 1

    // The layout keeps which groups sit where: these tell it when one comes or goes.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;

    // The combined effect of the groups on the object and its ancestors.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect effectOn(const GameObject& object);
    // One more group applied below `above` (for walks down the tree).
    Effect below(const Effect& above) const;

private:
    float alpha_ = 1;
};

}  // namespace eng
