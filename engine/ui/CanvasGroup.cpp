/*
 * Combines the fade, interaction and raycast settings of nested groups into one effect. The layout
 * applies below one group at a time on its way down the tree, while effectOn gathers a single
 * object's ancestors itself.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {

void CanvasGroup::setAlpha(float a) { alpha_ = math::clamp01(a); }

// The mark makes the layout look up this object's components again; without it the kept group list
// would go stale.
void CanvasGroup::onEnable() { transform().raiseChange(Transform::kRearranged); }
void CanvasGroup::onDisable() { transform().raiseChange(Transform::kRearranged); }
void CanvasGroup::onDestroy() { transform().raiseChange(Transform::kRearranged); }

void CanvasGroup::reflect(Reflector& r) {
    r.field("alpha", alpha_, {0, 1});
    r.field("interactable", interactable);
    r.field("blocksRaycasts", blocksRaycasts);
    r.field("ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::below(const Effect& above) const {
    // Ignoring parents starts from alpha 1 with both flags true, so a 0.5 group under a 0.5 group
    // yields 0.5, not 0.25.
    const Effect base = ignoreParentGroups ? Effect{} : above;
    return {base.alpha * alpha_, base.interactable && interactable, base.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::effectOn(const GameObject& object) {
    // Collect from the object up, then apply from the top down.
    std::vector<const CanvasGroup*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>())
            if (g->enabled()) chain.push_back(g);
    Effect e;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = (*it)->below(e);
    return e;
}

}  // namespace eng
