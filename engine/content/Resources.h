#pragma once
// Content files by path, relative to the content root: templates loaded once and
// cached, clones of them, asynchronous loads that finish on a later frame, and
// scenes built from a file. A WorldSystem: Resources::of(world) reaches it.
//
// A file loads whole or not at all: on any fault everything built for it is
// discarded and one ContentError says what and where.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentPath.h"
#include "engine/content/LoadRequest.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

// A loaded template or a fresh clone; or, when null, what went wrong.
struct ContentResult {
    GameObject* object = nullptr;
    std::optional<ContentError> error;
    explicit operator bool() const { return object != nullptr; }
};

class Resources final : public WorldSystem {
public:
    explicit Resources(World& world, std::filesystem::path contentRoot = {},
                       const ComponentRegistry& registry = ComponentRegistry::instance());

    // The world's Resources, added (with no content root) on first use.
    static Resources& of(World& world);

    // Forgets (and frees) every template loaded from the previous root.
    void setContentRoot(const std::filesystem::path& root);
    const std::filesystem::path& contentRoot() const { return root_; }

    // --- Templates ---
    // The template at `path` ("prefabs/cake.json", or "prefabs/cake"), loaded
    // on first use and cached; never active, never updated; cloned by instantiate.
    ContentResult loadTemplate(std::string_view path);
    // A live clone of the template at `path`, created (awake, onEnable) at once.
    ContentResult instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& templateRoot, Transform* parent = nullptr);
    bool isLoaded(std::string_view path) const;
    std::size_t loadedCount() const { return cache_.size(); }
    // Cache key ("prefabs/cake.json") of a template's root; null for other objects.
    const std::string* pathOf(const GameObject& templateRoot) const;
    // Frees the templates that no reflected field of a live object (or of a
    // template still in use) and no live LoadRequest points at. Returns how many.
    std::size_t unloadUnused();

    // --- Asynchronous loads ---
    // Done at the start of a later frame; the request keeps its template alive
    // through unloadUnused while someone holds it.
    std::shared_ptr<LoadRequest> loadAsync(std::string_view path);
    std::size_t pendingLoads() const { return pending_.size(); }

    // --- Scenes ---
    // Instantiates the file's roots as scene roots ({"roots": [...]} files give
    // several); roots marked "persistent" outlive later scene loads. Every root
    // is created (awake, onEnable) here; starts run at the next start point.
    std::optional<ContentError> buildScene(std::string_view path);

    const ComponentRegistry& registry() const { return *registry_; }
    World& world() const { return *world_; }

    void beginFrame(World& world) override;

    // --- For ContentLoader: templates named inside a file ---
    // A path whose template is loaded and cached resolves from memory: the same
    // template is named hundreds of times while a level is built, and each check
    // on disk costs a few system calls.
    ResolvedPath resolve(std::string_view path) const;
    bool isLoading(const std::string& key) const;
    std::size_t loadingDepth() const { return loading_.size(); }
    std::string loadingChain(const std::string& key) const;  // "a.json -> b.json -> a.json"
    // The cached template, loading it first; throws ContentFileError.
    GameObject& loadResolved(const ResolvedPath& path);

private:
    struct Entry {
        Ref<GameObject> root;
        std::vector<bool> persistentRoots;
        bool multiRoot = false;
    };

    const Entry* entryFor(std::string_view path, std::optional<ContentError>& error);

    World* world_;
    const ComponentRegistry* registry_;
    std::filesystem::path root_;
    std::map<std::string, Entry> cache_;
    mutable std::map<std::string, ResolvedPath, std::less<>> resolved_;  // requested path -> resolution that worked
    std::vector<std::string> loading_;  // files being built, outermost first
    std::vector<std::shared_ptr<LoadRequest>> pending_;
    std::vector<std::weak_ptr<LoadRequest>> finished_;
};

}  // namespace eng
