#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Repoint.h"
#include "engine/core/RoutineScheduler.h"

namespace eng {

namespace {
World* currentWorld = nullptr;
}

World::World(WorldConfig config)
    : routines_(std::make_unique<RoutineScheduler>(*this)),
      invokes_(std::make_unique<InvokeScheduler>(*this)),
      random_(config.seed),
      prefs_(config.prefs ? std::move(config.prefs) : std::make_unique<MemoryPrefs>()) {
    previousCurrent_ = currentWorld;
    currentWorld = this;
}

World::~World() {
    // Free every coroutine frame before the components they point into.
    routines_.reset();
    systems_.clear();
    systemIndex_.clear();
    systemBySlot_.clear();
    objects_.clear();
    if (currentWorld == this) currentWorld = previousCurrent_;
}

World& World::current() { return *currentWorld; }
bool World::hasCurrent() { return currentWorld != nullptr; }
void World::makeCurrent() { currentWorld = this; }

void World::setPrefs(std::unique_ptr<PrefsStore> store) {
    prefs_ = store ? std::move(store) : std::make_unique<MemoryPrefs>();
}

// --- Objects ---

GameObject& World::createObject(std::string name, Transform* parent) {
    GameObject& go = createUnderConstruction(std::move(name), parent);
    finishConstruction(go);
    return go;
}

GameObject& World::createUnderConstruction(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    go.constructing_ = true;
    go.transform_->order_ = nextOrder_++;
    go.transform_->awoken_ = true;  // the transform has no hooks to run
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
    }
    return go;
}

std::size_t newTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

const std::vector<Component*>& World::componentsOfType(const std::type_info& type, std::size_t slot,
                                                       bool (*matches)(Component*)) const {
    if (slot < typeListBySlot_.size() && typeListBySlot_[slot]) return typeListBySlot_[slot]->components;
    auto [it, fresh] = typeCache_.try_emplace(std::type_index(type));
    if (fresh) {
        it->second.matches = matches;
        for (Component* c : components_)
            if (c && !c->destroyed_ && !c->owner_->template_ && matches(c)) it->second.components.push_back(c);
    }
    // Map nodes stay where they are, so the slot may point at the list.
    if (slot >= typeListBySlot_.size()) typeListBySlot_.resize(slot + 1, nullptr);
    typeListBySlot_[slot] = &it->second;
    return it->second.components;
}

void World::registerComponent(Component& c) {
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    if (!c.owner_->template_)
        for (auto& [type, list] : typeCache_)
            if (list.matches(&c)) list.components.push_back(&c);
    GameObject& go = *c.owner_;
    if (go.template_ || !go.activeInHierarchy_) return;
    c.awoken_ = true;
    listForFrames(c);
    c.awake();
    if (c.enabled_ && go.activeInHierarchy_ && !c.destroyed_) {
        c.onEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
    }
}

void World::refreshActive(GameObject& o, bool parentActive, std::vector<Component*>& toEnable,
                          std::vector<Component*>& toDisable) {
    const bool now = o.activeSelf_ && parentActive && !o.constructing_ && !o.template_ && !o.destroyed_;
    if (now == o.activeInHierarchy_) return;  // the subtree below keeps its state too
    o.activeInHierarchy_ = now;
    for (auto& c : o.components_) {
        if (c.get() == o.transform_ || c->destroyed_) continue;
        (now ? toEnable : toDisable).push_back(c.get());
    }
    for (Transform* child : o.transform_->children_) refreshActive(child->gameObject(), now, toEnable, toDisable);
}

void World::activationChanged(GameObject& object) {
    GameObject* one[] = {&object};
    activationChanged(std::span<GameObject* const>(one));
}

void World::activationChanged(std::span<GameObject* const> objects) {
    std::vector<Component*> toEnable, toDisable;
    for (GameObject* object : objects) {
        const Transform* p = object->transform_->parent_;
        const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
        refreshActive(*object, parentActive, toEnable, toDisable);
    }
    for (Component* c : toDisable) {
        // Deactivation ends every timed sequence in the subtree, enabled or not.
        routines_->stopAllOf(*c);
        if (c->awoken_ && c->enabled_) c->onDisable();
    }
    for (Component* c : toEnable) {
        if (c->destroyed_ || !c->owner_->activeInHierarchy_) continue;
        listForFrames(*c);
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && c->owner_->activeInHierarchy_) {
            c->onEnable();
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                pendingStarts_.push_back(c);
            }
        }
    }
}

void World::componentEnabledChanged(Component& c, bool nowEnabled) {
    if (!c.awoken_ || !c.owner_->activeInHierarchy_ || c.destroyed_) return;
    if (nowEnabled) {
        c.onEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
    } else {
        c.onDisable();
    }
}

GameObject& World::cloneUnderConstruction(const GameObject& original, Transform* parent) {
    std::unordered_map<const Object*, Object*> map;
    // Copy the tree first, then re-point references once every counterpart exists.
    std::vector<std::pair<const Component*, Component*>> copies;
    auto copyTree = [&](auto& self, const GameObject& src, Transform* into) -> GameObject& {
        GameObject& dst = createUnderConstruction(src.name, into);
        dst.tag = src.tag;
        dst.layer = src.layer;
        dst.activeSelf_ = src.activeSelf_;
        dst.transform_->localPosition_ = src.transform_->localPosition_;
        dst.transform_->localRotation_ = src.transform_->localRotation_;
        dst.transform_->localScale_ = src.transform_->localScale_;
        map[&src] = &dst;
        map[src.transform_] = dst.transform_;
        // Exact sizes: a copy's lists never grow past the original's, and a carried cake is
        // many small objects, where a doubled capacity is memory held for nothing.
        dst.components_.reserve(src.components_.size());
        dst.transform_->children_.reserve(src.transform_->children_.size());
        for (auto& c : src.components_) {
            if (c.get() == src.transform_ || c->destroyed_) continue;
            Component& copy = dst.attach(c->clone());
            map[c.get()] = &copy;
            copies.emplace_back(c.get(), &copy);
        }
        for (Transform* child : src.transform_->children_)
            if (!child->gameObject().destroyed_) self(self, child->gameObject(), dst.transform_);
        return dst;
    };
    GameObject& root = copyTree(copyTree, original, parent);
    root.constructing_ = true;
    for (auto& [src, dst] : copies) {
        (void)src;
        repointReferences(*dst, map);
    }
    return root;
}

void World::finishConstruction(GameObject& root) {
    GameObject* one[] = {&root};
    finishConstruction(std::span<GameObject* const>(one));
}

void World::finishConstruction(std::span<GameObject* const> roots) {
    for (GameObject* root : roots) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->constructing_ = false;
            for (Transform* c : o->transform_->children_) stack.push_back(&c->gameObject());
        }
    }
    // Every tree becomes active before any awake runs, so awake can find the others.
    activationChanged(roots);
}

void World::discardConstruction(GameObject& root) {
    std::erase_if(pendingListings_, [&](Component* c) { return c->owner_->transform_->isChildOf(*root.transform_); });
    std::vector<GameObject*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_->children_) subtree.push_back(&c->gameObject());
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            c->markDead();
        }
        o->destroyed_ = true;
        o->markDead();
    }
    root.transform_->detachFromParent();
    for (auto* list : {&components_, &fixedList_, &updateList_, &lateList_})
        std::replace_if(list->begin(), list->end(), [](Component* c) { return c && c->destroyed_; }, nullptr);
    for (auto& [type, list] : typeCache_) std::erase_if(list.components, [](Component* c) { return c->destroyed_; });
    garbage_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::markTemplate(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    std::uint64_t firstOrder = root.transform_->order_;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->template_ = true;
        o->constructing_ = false;
        o->activeInHierarchy_ = false;
        for (const auto& c : o->components_) firstOrder = std::min(firstOrder, c->order_);
        for (Transform* c : o->transform_->children_) stack.push_back(&c->gameObject());
    }
    // Templates never run, so they stay out of the per-frame lists and searches.
    // Every list keeps creation order and the tree's components are all at least
    // as new as its oldest one, so only that tail needs a look: earlier templates
    // left the lists when they were marked.
    const auto tailStart = [firstOrder](std::vector<Component*>& list) {
        auto it = list.end();
        while (it != list.begin() && (!*std::prev(it) || (*std::prev(it))->order_ >= firstOrder)) --it;
        return it;
    };
    for (auto& [type, list] : typeCache_) {
        auto& comps = list.components;
        comps.erase(std::remove_if(tailStart(comps), comps.end(), [](Component* c) { return c->owner_->template_; }),
                    comps.end());
    }
    for (auto* list : {&components_, &fixedList_, &updateList_, &lateList_})
        std::replace_if(tailStart(*list), list->end(), [](Component* c) { return c && c->owner_->template_; },
                        nullptr);
    garbage_ = true;
    if (!root.transform_->parent_) root.persistent_ = true;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
    GameObject& copy = cloneUnderConstruction(original, parent);
    if (keepWorld && parent) {
        copy.transform_->setPosition(original.transform_->position());
        copy.transform_->setRotation(original.transform_->rotation());
    }
    finishConstruction(copy);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    GameObject& copy = cloneUnderConstruction(original, parent);
    copy.transform_->setPosition(position);
    copy.transform_->setRotation(rotation);
    finishConstruction(copy);
    return copy;
}

Component* World::counterpartIn(const Component& original, GameObject& copy) const {
    // The copy's root is the original component's object, so the component sits
    // at the same index there.
    const auto& comps = original.gameObject().components_;
    for (std::size_t i = 0; i < comps.size() && i < copy.components_.size(); ++i)
        if (comps[i].get() == &original) return copy.components_[i].get();
    return nullptr;
}

void World::destroy(GameObject& object, float delay) {
    if (object.destroyed_ || object.template_) return;
    if (delay > 0) {
        delayedDestroys_.emplace_back(time_.time + delay, Ref<Object>(&object));
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

void World::destroy(Component& component, float delay) {
    if (component.destroyed_ || component.owner_->template_) return;
    if (&component == component.owner_->transform_) {
        log::error("a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delay > 0) {
        delayedDestroys_.emplace_back(time_.time + delay, Ref<Object>(&component));
        return;
    }
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(&component);
}

void World::dontDestroyOnLoad(GameObject& object) {
    Transform* root = object.transform_->root();
    if (root != object.transform_)
        log::warning("only root objects outlive scene loads; keeping the root of '" + object.name + "'");
    root->gameObject().persistent_ = true;
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.awoken_ && c.enabled_ && c.owner_->activeInHierarchy_) c.onDisable();
    routines_->stopAllOf(c);
    invokes_->cancelAll(c);
    if (c.awoken_) c.onDestroy();
    forEachSystem([&](WorldSystem& s) { s.onDestroyed(c); });
    c.destroyed_ = true;
    c.markDead();
    garbage_ = true;
    loneComponentsDestroyed_ = true;
}

void World::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_->children_) subtree.push_back(&c->gameObject());
    // Every component hears onDisable before any hears onDestroy.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (!c->destroyed_ && c->awoken_ && c->enabled_ && o->activeInHierarchy_ && c.get() != o->transform_)
                c->onDisable();
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            if (c->destroyed_ || c.get() == o->transform_) continue;
            routines_->stopAllOf(*c);
            invokes_->cancelAll(*c);
            if (c->awoken_) c->onDestroy();
            forEachSystem([&](WorldSystem& s) { s.onDestroyed(*c); });
        }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            c->markDead();
        }
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        o->markDead();
    }
    object.transform_->detachFromParent();
    garbage_ = true;
}

void World::collectGarbage() {
    if (!garbage_) return;
    for (auto& [type, list] : typeCache_) std::erase_if(list.components, [](Component* c) { return c->destroyed_; });
    garbage_ = false;
    for (auto* list : {&components_, &fixedList_, &updateList_, &lateList_})
        std::erase_if(*list, [](Component* c) { return c == nullptr || c->destroyed_; });
    std::erase_if(pendingStarts_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingListings_, [](Component* c) { return c->destroyed_; });
    // Components destroyed alone leave their object: free them now.
    if (loneComponentsDestroyed_) {
        loneComponentsDestroyed_ = false;
        for (auto& o : objects_)
            std::erase_if(o->components_, [&](const std::unique_ptr<Component>& c) {
                return c->destroyed_ && c.get() != o->transform_ && !o->destroyed_;
            });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// --- Finding ---

GameObject* World::find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (!o->activeInHierarchy_ || o->name != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (o->transform_->parent_) continue;
        if (Transform* t = o->transform_->find(nameOrPath.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> World::findWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform_->parent_ && !o->template_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

// --- Frame ---

template <class Fn>
void World::forEachSystem(Fn fn) {
    // By index: a system callback may add another system.
    for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

void World::listForFrames(Component& c) {
    // Components join the per-hook lists only while their object is active, so
    // the thousands of parts waiting inactive in a level cost nothing per frame.
    if ((c.hooks_ & ~c.listed_) != 0) pendingListings_.push_back(&c);
}

void World::flushListings() {
    if (pendingListings_.empty()) return;
    std::vector<Component*> adds;
    adds.swap(pendingListings_);
    std::sort(adds.begin(), adds.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    adds.erase(std::unique(adds.begin(), adds.end()), adds.end());
    const std::pair<std::vector<Component*>*, std::uint8_t> lists[] = {
        {&fixedList_, Component::kFixedHook}, {&updateList_, Component::kUpdateHook}, {&lateList_, Component::kLateHook}};
    for (auto [list, bit] : lists) {
        std::vector<Component*> joining;
        for (Component* c : adds)
            if (!c->destroyed_ && (c->hooks_ & bit) && !(c->listed_ & bit)) {
                c->listed_ |= bit;
                joining.push_back(c);
            }
        if (joining.empty()) continue;
        std::erase(*list, nullptr);
        std::vector<Component*> merged;
        merged.reserve(list->size() + joining.size());
        std::merge(list->begin(), list->end(), joining.begin(), joining.end(), std::back_inserter(merged),
                   [](Component* a, Component* b) { return a->order_ < b->order_; });
        list->swap(merged);
    }
}

template <class Hook>
void World::dispatch(std::vector<Component*>& list, std::uint8_t hookBit, Hook hook) {
    flushListings();
    // Components added during the pass wait for the next start point.
    const std::size_t n = list.size();
    bool leaving = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (c->destroyed_ || !c->owner_->activeInHierarchy_) {
            c->listed_ &= static_cast<std::uint8_t>(~hookBit);  // back in when its object is
            list[i] = nullptr;
            leaving = true;
            continue;
        }
        if (c->started_ && c->enabled_) {
            hook(c);
            if (!(c->hooks_ & hookBit)) {  // turned out not to have this hook: gone for good
                c->listed_ &= static_cast<std::uint8_t>(~hookBit);
                list[i] = nullptr;
                leaving = true;
            }
        }
    }
    if (leaving) std::erase(list, nullptr);
}

void World::runStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        std::sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void World::runFixedSteps() {
    const float h = time_.fixedDeltaTime;
    const float frameDt = time_.deltaTime;
    while (time_.fixedTime + h <= time_.time + kTimeEpsilon) {
        time_.fixedTime += h;
        time_.inFixedStep = true;
        time_.deltaTime = h;  // inside fixed updates the frame time reads as the step
        dispatch(fixedList_, Component::kFixedHook, [](Component* c) { c->fixedUpdate(); });
        forEachSystem([&](WorldSystem& s) { s.fixedStep(*this); });
        time_.inFixedStep = false;
        time_.deltaTime = frameDt;
    }
}

void World::step(float realElapsed) {
    if (realElapsed < 0) realElapsed = 0;
    phase_ = Phase::Starting;
    time_.unscaledDeltaTime = realElapsed;
    time_.unscaledTime += realElapsed;
    time_.deltaTime = std::min(realElapsed, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    forEachSystem([&](WorldSystem& s) { s.beginFrame(*this); });
    runStarts();
    invokes_->runDue(true);

    phase_ = Phase::Fixed;
    runFixedSteps();

    phase_ = Phase::Update;
    dispatch(updateList_, Component::kUpdateHook, [](Component* c) { c->update(); });
    forEachSystem([&](WorldSystem& s) { s.afterUpdate(*this); });

    phase_ = Phase::PostUpdate;
    runStarts();
    routines_->resumeDue();
    invokes_->runDue();

    phase_ = Phase::Late;
    dispatch(lateList_, Component::kLateHook, [](Component* c) { c->lateUpdate(); });
    forEachSystem([&](WorldSystem& s) { s.afterLateUpdate(*this); });

    phase_ = Phase::EndOfFrame;
    endOfFrame();
    phase_ = Phase::Idle;
}

void World::endOfFrame() {
    // Timed destroys that have come due join this frame's queue.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (time_.time + kTimeEpsilon >= it->first) {
            if (Object* o = it->second.get()) {
                if (auto* go = dynamic_cast<GameObject*>(o)) destroy(*go);
                else if (auto* c = dynamic_cast<Component*>(o)) destroy(*c);
            }
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks may queue more destroys; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects) destroyNow(*o);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) destroyComponentNow(*c);
    }
    collectGarbage();
    if (scenePending_) applySceneLoad();
}

void World::runFrames(int frames, float frameTime) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step(frameTime);
}

void World::runFor(double seconds, float frameTime) {
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end && !quitRequested_) step(frameTime);
}

// --- Scenes ---

void World::registerScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void World::loadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        log::error("no scene named '" + name + "'");
        return;
    }
    pendingScene_ = name;
    scenePending_ = true;
}

void World::loadSceneNow(const std::string& name) {
    if (!scenes_.count(name)) {
        log::error("no scene named '" + name + "'");
        return;
    }
    pendingScene_ = name;
    scenePending_ = true;
    const Phase before = phase_;
    phase_ = Phase::EndOfFrame;
    applySceneLoad();
    phase_ = before;
}

void World::applySceneLoad() {
    scenePending_ = false;
    const std::string name = pendingScene_;
    for (GameObject* root : roots())
        if (!root->persistent_) destroyNow(*root);
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroys_.clear();
    collectGarbage();
    sceneName_ = name;
    ++sceneLoads_;
    scenes_[name](*this);
    forEachSystem([&](WorldSystem& s) { s.onSceneLoaded(*this); });
}

}  // namespace eng
