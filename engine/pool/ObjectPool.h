#pragma once
// A fixed set of pre-made objects handed out again and again (cash labels,
// coins, droplets). An entry is free while its object is inactive (its own
// active flag) and in use while active; it returns to the pool by
// deactivating itself. The pool never grows: a request with every entry in
// use gets nothing. Entries destroyed by someone else drop out.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class ObjectPool {
public:
    // Clones `prefab` `count` times under `parent` (World::instantiate) and
    // deactivates each clone; call it when the owner starts.
    void fill(const GameObject& prefab, int count, Transform* parent = nullptr);
    // Takes an existing object (designer-placed) as the next entry.
    void add(GameObject& entry);
    void clear() { entries_.clear(); }

    // The first free entry in array order, left inactive for the caller to
    // set up and activate; null when every entry is in use.
    GameObject* request() const;
    template <class T>
    T* request() const {
        GameObject* g = request();
        return g ? g->getComponent<T>() : nullptr;
    }

    std::size_t size() const;  // live entries
    std::size_t inUse() const;
    GameObject* entry(std::size_t i) const { return i < entries_.size() ? entries_[i].get() : nullptr; }

private:
    std::vector<Ref<GameObject>> entries_;
};

}  // namespace eng
