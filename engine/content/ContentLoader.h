#pragma once
// Builds the object tree of one content file under construction: no awake,
// no onEnable, nothing registered for the frame. Nested templates come from the
// Resources cache and are cloned in; references are resolved once the whole
// tree exists, so a path may name an object further down the file.
//
// On failure it throws, and whatever it built stays under root() for the caller
// to discard: a file loads whole or not at all.
#include <string>
#include <vector>
#include "engine/core/Json.h"

#include "engine/content/FieldReader.h"
#include "engine/core/GameObject.h"

namespace eng {

class Resources;
class World;
class ComponentRegistry;

class ContentLoader final : private ReferenceResolver {
public:
    ContentLoader(Resources& resources, std::string file);

    // Throws ContentFailure for a fault in this file, ContentFileError for one in
    // a template it includes.
    void build(const nlohmann::json& document);

    GameObject* root() const { return root_; }
    // A {"roots": [...]} file gets a group object as its root, one child per root.
    bool multiRoot() const { return multiRoot_; }
    // Per root ("persistent": true), in file order.
    const std::vector<bool>& persistentRoots() const { return persistentRoots_; }

private:
    struct Target {
        GameObject* object = nullptr;
        Component* component = nullptr;  // set when the path ends in ":TypeName"
        std::string typeName;
    };
    struct PendingReferences {
        Component* component;
        const nlohmann::json* fields;
        std::string pointer;
        std::string what;
    };

    GameObject& buildNode(const nlohmann::json& node, const std::string& pointer, Transform* parent, bool topLevel,
                          bool* persistent, int depth = 0);
    void applyObjectKeys(GameObject& object, const nlohmann::json& node, const std::string& pointer);
    void addComponent(GameObject& object, const nlohmann::json& entry, const std::string& pointer);
    void readComponent(Component& component, const nlohmann::json& fields, const std::string& pointer,
                       const std::string& what, bool withType);
    void applyOverrides(GameObject& instance, const nlohmann::json& overrides, const std::string& pointer);
    const GameObject& includeTemplate(const nlohmann::json& path, const std::string& pointer);
    // `baseName` says what the path starts from in messages ("the root", "the instance").
    Target findTarget(GameObject& base, std::string_view path, const std::string& pointer,
                      const char* baseName = "the root") const;
    std::string componentName(const Component& c) const;

    void resolve(const nlohmann::json& value, const std::string& pointer, RefAccess& ref) override;

    Resources& resources_;
    World& world_;
    const ComponentRegistry& registry_;
    std::string file_;
    GameObject* root_ = nullptr;
    bool multiRoot_ = false;
    std::vector<bool> persistentRoots_;
    std::vector<PendingReferences> pending_;
};

// Name a content file uses for the component's type ("BoxCollider", "Transform").
std::string registeredTypeName(const ComponentRegistry& registry, const Component& component);

}  // namespace eng
