#pragma once
// The running game: owns every object, steps the frame loop and hosts the
// engine systems (physics, tweens, audio…). One frame, in order:
//   input systems -> pending starts -> fixed steps (fixedUpdate, physics,
//   trigger events) -> update -> tweens -> post-update slot (starts of
//   components created during update, routines, delayed calls) -> lateUpdate
//   -> late systems -> end of frame (destroys, scene load).
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/core/PrefsStore.h"

namespace eng {

class World;
class RoutineScheduler;
class InvokeScheduler;

// A small number of its own for each type asked about (systems, component
// searches), handed out on first use: a vector slot instead of a map keyed by
// type, whose every compare is a compare of type names.
std::size_t newTypeSlot();
template <class T>
std::size_t typeSlot() {
    static const std::size_t slot = newTypeSlot();
    return slot;
}

// An engine service stepped by the World at fixed points of the frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void beginFrame(World&) {}       // before the pending starts: input, UI events
    virtual void fixedStep(World&) {}        // after each fixed update pass: physics, triggers
    virtual void afterUpdate(World&) {}      // right after update: tweens
    virtual void afterLateUpdate(World&) {}  // after late update: animation, particles, cameras, audio
    virtual void onDestroyed(Component&) {}  // a component is going away for good
    virtual void onSceneLoaded(World&) {}
};

using SceneBuilder = std::function<void(World&)>;

struct WorldConfig {
    std::uint64_t seed = 1;
    std::unique_ptr<PrefsStore> prefs;  // default: an in-memory store
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently made (or made current); static facades reach it here.
    static World& current();
    static bool hasCurrent();
    void makeCurrent();

    // --- Objects ---
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Copies a tree with its components and fields; references inside it are
    // re-pointed at the copy. The copy is created at once (awake, onEnable).
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorld = false);
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    template <class T>
        requires std::is_base_of_v<Component, T>
    T& instantiate(const T& original, Transform* parent = nullptr) {
        return *cloneComponentOf(original, instantiate(original.gameObject(), parent));
    }
    template <class T>
        requires std::is_base_of_v<Component, T>
    T& instantiate(const T& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
        return *cloneComponentOf(original, instantiate(original.gameObject(), position, rotation, parent));
    }
    // Deferred to the end of the frame (or `delay` scaled seconds later).
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    void dontDestroyOnLoad(GameObject& root);

    // --- Building trees without callbacks (content loader, clones) ---
    GameObject& createUnderConstruction(std::string name, Transform* parent = nullptr);
    GameObject& cloneUnderConstruction(const GameObject& original, Transform* parent);
    void finishConstruction(GameObject& root);   // runs awake/onEnable where active
    // Several trees at once (a scene): all become active before any awake runs.
    void finishConstruction(std::span<GameObject* const> roots);
    void discardConstruction(GameObject& root);  // deletes without any callback
    void markTemplate(GameObject& root);         // keeps the tree as a clonable template

    // --- Finding ---
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : componentsOfType(typeid(T), typeSlot<T>(), [](Component* c) { return componentCast<T>(c) != nullptr; }))
            if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled())) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : componentsOfType(typeid(T), typeSlot<T>(), [](Component* c) { return componentCast<T>(c) != nullptr; }))
            if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled())) out.push_back(static_cast<T*>(c));
        return out;
    }
    GameObject* find(std::string_view nameOrPath) const;  // active objects only
    std::vector<GameObject*> findWithTag(const std::string& tag) const;
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return objects_.size(); }

    // --- Frame ---
    void step(float realElapsed);
    void runFrames(int frames, float frameTime = 1.0f / 60);
    void runFor(double seconds, float frameTime = 1.0f / 60);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

    enum class Phase { Idle, Starting, Fixed, Update, PostUpdate, Late, EndOfFrame };
    Phase phase() const { return phase_; }

    // --- Scenes ---
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    void loadScene(const std::string& name);     // applied at the end of the frame
    void loadSceneNow(const std::string& name);  // outside a frame: at once
    void reloadScene() { loadScene(sceneName_); }
    const std::string& sceneName() const { return sceneName_; }
    int sceneLoads() const { return sceneLoads_; }

    // --- Systems and services ---
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systemIndex_[std::type_index(typeid(T))] = s.get();
        const std::size_t slot = typeSlot<T>();
        if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1, nullptr);
        systemBySlot_[slot] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }
    // Asked many times a frame: read from a slot of the type's own, not a search.
    template <class T>
    T* system() const {
        const std::size_t slot = typeSlot<T>();
        return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
    }
    template <class T>
    T& requireSystem() {
        if (T* s = system<T>()) return *s;
        return addSystem<T>();
    }
    Random& random() { return random_; }
    PrefsStore& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<PrefsStore> store);
    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Called by GameObject/Component; not for game code.
    void registerComponent(Component& c);
    void activationChanged(GameObject& object);
    void activationChanged(std::span<GameObject* const> objects);
    void componentEnabledChanged(Component& c, bool nowEnabled);

private:
    template <class T>
    T* cloneComponentOf(const T& original, GameObject& copy);
    Component* counterpartIn(const Component& original, GameObject& copy) const;

    template <class Fn>
    void forEachSystem(Fn fn);
    // Live, non-template components of one type in creation order. Each type asked
    // for is indexed once and kept up to date, so per-frame searches cost no scan.
    const std::vector<Component*>& componentsOfType(const std::type_info& type, std::size_t slot,
                                                    bool (*matches)(Component*)) const;
    template <class Hook>
    void dispatch(std::vector<Component*>& list, std::uint8_t hookBit, Hook hook);
    void listForFrames(Component& c);
    void flushListings();
    void runStarts();
    void runFixedSteps();
    void endOfFrame();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void collectGarbage();
    void applySceneLoad();
    void refreshActive(GameObject& object, bool parentActive, std::vector<Component*>& toEnable,
                       std::vector<Component*>& toDisable);

    Time time_;
    Phase phase_ = Phase::Idle;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    // The same order, kept per frame hook; components without the hook drop out.
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<Component*> pendingListings_;  // activated since the last pass: join the lists then
    struct TypeList {
        bool (*matches)(Component*) = nullptr;
        std::vector<Component*> components;  // creation order; destroyed ones leave at the sweep
    };
    mutable std::map<std::type_index, TypeList> typeCache_;  // kept up to date as components come and go
    mutable std::vector<TypeList*> typeListBySlot_;           // the same lists by typeSlot, for the lookups
    std::vector<Component*> pendingStarts_;
    std::vector<std::pair<double, Ref<Object>>> delayedDestroys_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::uint64_t nextOrder_ = 1;
    bool garbage_ = false;
    bool loneComponentsDestroyed_ = false;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::map<std::type_index, WorldSystem*> systemIndex_;
    std::vector<WorldSystem*> systemBySlot_;  // by typeSlot; null where none was added
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    Random random_;
    std::unique_ptr<PrefsStore> prefs_;

    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
    int sceneLoads_ = 0;
    bool quitRequested_ = false;
    World* previousCurrent_ = nullptr;
};

template <class T>
T* World::cloneComponentOf(const T& original, GameObject& copy) {
    return static_cast<T*>(counterpartIn(original, copy));
}

// Free helpers in the platform's style, acting on the object's own world.
inline void destroy(GameObject& o, float delay = 0) { o.world().destroy(o, delay); }
inline void destroy(Component& c, float delay = 0) { c.world().destroy(c, delay); }

}  // namespace eng
