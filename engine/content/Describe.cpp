/*
 * Turns a live object tree into JSON by walking it depth first from one root. Each call makes its
 * own Describer, whose node() writes an object's own keys, then its components, then recurses into
 * its children, while a FieldWriter takes down the reflected fields. When a field holds a
 * reference, the writer calls back into nameReference(), which words the target relative to that
 * same root. Components and children that are no longer alive are left out.
 */
#include "engine/content/Describe.h"

#include <optional>

#include "engine/content/ContentLoader.h"
#include "engine/content/FieldWriter.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"

namespace eng {

using nlohmann::json;

namespace {

// Climbs from target towards root, putting each name in front: B under A under the root gives
// "A/B". The root's own name is left out, so the root itself gives ".". The result is empty when
// the climb ends without meeting root.
std::optional<std::string> pathWithin(const GameObject& root, const GameObject& target) {
    std::string path;
    for (const Transform* t = &target.transform(); t; t = t->parent()) {
        if (t == &root.transform()) return path.empty() ? std::string(".") : path;
        path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
    }
    return std::nullopt;
}

// Unlike pathWithin, this includes the topmost ancestor's name.
std::string worldPath(const GameObject& target) {
    std::string path;
    for (const Transform* t = &target.transform(); t; t = t->parent())
        path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
    return path;
}

class Describer {
public:
    explicit Describer(const GameObject& root)
        : root_(root),
          resources_(root.world().system<Resources>()),
          registry_(resources_ ? resources_->registry() : ComponentRegistry::instance()),
          writer_([this](const RefAccess& ref) { return nameReference(ref); }) {}

    json node(const GameObject& o) {
        json out = {{"name", o.name}, {"tag", o.tag}, {"layer", o.layer}, {"active", o.activeSelf()}};
        // Written only for the object the dump starts from, never for a child or a template.
        if (&o == &root_ && o.persistent() && !o.isTemplate()) out["persistent"] = true;
        writer_.write(out["transform"], [&](Reflector& r) { o.transform().reflect(r); });
        json components = json::array();
        for (auto& c : o.components()) {
            if (c.get() == &o.transform() || !c->alive()) continue;
            json entry;
            writer_.write(entry, [&](Reflector& r) { c->reflect(r); });
            // "type" and "enabled" are the entry's own keys, whatever fields share their names.
            entry["type"] = registeredTypeName(registry_, *c);
            // Enabled is the unwritten default, so the erase also drops a reflected field that
            // happens to be called "enabled".
            if (c->enabled())
                entry.erase("enabled");
            else
                entry["enabled"] = false;
            components.push_back(std::move(entry));
        }
        if (!components.empty()) out["components"] = std::move(components);
        json children = json::array();
        for (Transform* t : o.transform().children())
            if (t->gameObject().alive()) children.push_back(node(t->gameObject()));
        if (!children.empty()) out["children"] = std::move(children);
        return out;
    }

private:
    json nameReference(const RefAccess& ref) {
        Object* target = ref.get();
        if (!target) return nullptr;
        auto* component = dynamic_cast<Component*>(target);
        const GameObject* owner = component ? &component->gameObject() : dynamic_cast<GameObject*>(target);
        if (!owner) return nullptr;
        auto& object = const_cast<GameObject&>(*owner);
        // The path alone picks what this field takes from the object; name the
        // component only when it is not that one.
        const std::string suffix =
            component && ref.pick(object) != target ? ":" + registeredTypeName(registry_, *component) : "";
        // The order matters: a target inside the tree is always a path, even if it is a template.
        // A template key has no room for a component suffix, so such a target falls through to
        // "outside".
        if (auto path = pathWithin(root_, *owner)) return *path + suffix;
        if (resources_ && owner->isTemplate() && suffix.empty())
            if (const std::string* key = resources_->pathOf(*owner)) return json{{"template", *key}};
        return json{{"outside", worldPath(*owner) + suffix}};
    }

    const GameObject& root_;
    // Must stay declared before registry_, whose initialiser reads it.
    Resources* resources_;
    const ComponentRegistry& registry_;
    FieldWriter writer_;
};

}  // namespace

json describe(const GameObject& root) { return Describer(root).node(root); }

std::string describeText(const GameObject& root) { return describe(root).dump(2); }

}  // namespace eng
