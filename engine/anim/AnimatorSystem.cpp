#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace eng {

bool AnimatorSystem::writeProperty(GameObject& target, std::string_view property, float value) const {
    for (const PropertyWriter& w : writers_)
        if (w(target, property, value)) return true;
    return false;
}

void AnimatorSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimatorSystem::afterLateUpdate(World& world) {
    const Time& t = world.time();
    // Animators woken by an event handler join next frame; removal only
    // happens at the end of the frame, so indices stay valid.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a->isActiveAndEnabled()) a->advance(a->unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
}

void AnimatorSystem::onDestroyed(Component& c) {
    if (auto* a = dynamic_cast<Animator*>(&c)) std::erase(animators_, a);
}

}  // namespace eng
