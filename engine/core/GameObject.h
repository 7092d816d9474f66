#pragma once
// A node of the scene: name, tag, layer, active flag, a Transform and components.
// Objects are owned by their World; create them through it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace eng {

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Own flag and every ancestor's; templates are never active in the hierarchy.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool compareTag(const std::string& t) const { return tag == t; }
    bool isTemplate() const { return template_; }
    bool persistent() const { return persistent_; }
    bool destroyPending() const { return destroyPending_; }

    // Adds a component; on an active object it is created (and enabled) at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !template_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().collectInChildren(out, includeInactive);
    }

    // The frame loop and components read these of every object every frame:
    // they sit together, the flags included.
    World* world_;
    Transform* transform_ = nullptr;
    const Time* time_;  // the world's clock, so Component::time() is one load
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // built by a loader or clone: no callbacks until finished
    bool template_ = false;      // a loaded template: cloned, never run
    bool persistent_ = false;    // outlives scene loads (roots only)
    bool destroyPending_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    double destroyAt_ = 0;
};

// --- Component shortcuts, defined here where GameObject is complete ---
inline Transform& Component::transform() const { return *owner_->transform_; }
inline const Time& Component::time() const { return *owner_->time_; }
template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return owner_->getComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

const char* typeNameOf(const std::type_info& type);  // registered name, or the raw type name

template <class T>
Object* pickTarget(GameObject& on) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
        return &on;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &on.transform();
    } else {
        return on.getComponent<T>();
    }
}

template <class T>
const char* refTypeName() {
    if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else if constexpr (std::is_same_v<T, Object>) return "Object";
    else return typeNameOf(typeid(T));
}

}  // namespace eng
