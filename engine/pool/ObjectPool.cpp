/*
 * Answers each question by scanning a vector of Refs, with no free list or counters to keep in
 * step, so an object's own active flag alone decides whether it is free.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/core/World.h"

namespace eng {

void ObjectPool::fill(const GameObject& prefab, int count, Transform* parent) {
    for (int i = 0; i < count; ++i) {
        GameObject& clone = prefab.world().instantiate(prefab, parent);
        clone.setActive(false);
        entries_.emplace_back(&clone);
    }
}

void ObjectPool::add(GameObject& entry) { entries_.emplace_back(&entry); }

// Nothing is reserved here: two calls with no activation in between return the same object.
GameObject* ObjectPool::request() const {
    for (const Ref<GameObject>& e : entries_)
        if (GameObject* g = e.get(); g && !g->activeSelf() && !g->destroyPending()) return g;
    return nullptr;
}

std::size_t ObjectPool::size() const {
    std::size_t n = 0;
    for (const Ref<GameObject>& e : entries_) n += e.get() != nullptr;
    return n;
}

std::size_t ObjectPool::inUse() const {
    std::size_t n = 0;
    for (const Ref<GameObject>& e : entries_)
        if (GameObject* g = e.get(); g && g->activeSelf()) ++n;
    return n;
}

}  // namespace eng
