/*
 * Builds a scene object around its Transform and reports activation changes and attached
 * components to the World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), time_(&world.time()) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    // Bypasses attach, so the Transform is the first component and is not registered here.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->activationChanged(*this);
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before registration, which may use it.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->registerComponent(c);
    return c;
}

}  // namespace eng
