/*
 * Builds the scene objects of one JSON document in two passes. The first goes down the nodes,
 * creates each object or clones it from a template, then applies its keys, overrides, components
 * and children in that order, and queues each component's fields. The second runs once the whole
 * tree exists and reads the queued fields again for references, following paths down from root_.
 * Templates come through Resources, which tracks the files being loaded, so cycles and depth are
 * checked before a load. A fault throws with the JSON pointer of the value and ends the build.
 */
#include "engine/content/ContentLoader.h"

#include <typeindex>

#include "engine/content/ContentError.h"
#include "engine/content/NameSuggestion.h"
#include "engine/content/Resources.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

using nlohmann::json;

namespace {

const std::vector<std::string> kObjectKeys = {"name",      "tag",        "layer",    "active",   "persistent",
                                              "transform", "components", "children", "template", "overrides"};
// Far beyond any real scene; they keep a hostile file from running the stack out.
constexpr int kMaxObjectDepth = 256;           // objects inside objects
constexpr std::size_t kMaxTemplateDepth = 32;  // files including files
// What an override may change on an object inside a template instance. Components, children and
// "persistent" are left out, so a key for them is reported as unknown.
const std::vector<std::string> kOverrideObjectKeys = {"name", "tag", "layer", "active", "transform"};

[[noreturn]] void fail(const std::string& pointer, const std::string& message) {
    throw ContentFailure(pointer, message);
}

// Neither this nor fail() returns, and callers rely on that: they use the value right after the
// check without an else.
[[noreturn]] void failExpected(const std::string& pointer, const std::string& expected, const json& got) {
    fail(pointer, "expected " + expected + ", got " + describeJsonValue(got));
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    for (auto& e : list)
        if (e == s) return true;
    return false;
}

// Rejects the first key outside the list, so a misspelt key becomes an error with a suggestion
// instead of being ignored.
void checkKeys(const json& node, const std::string& pointer, const std::vector<std::string>& allowed,
               const char* what) {
    for (auto& [key, _] : node.items())
        if (!contains(allowed, key))
            fail(appendPointer(pointer, key), "unknown key '" + key + "' on " + what + didYouMean(key, allowed) +
                                                  "; it takes " + joinNames(allowed));
}

// "prefabs/cake.json" gives "cake". Without a slash, npos + 1 wraps to 0 and the whole key is
// used. The name is cut at its first dot, so "a.b.json" gives "a", but a leading dot is kept.
std::string fileStem(const std::string& key) {
    std::string stem = key.substr(key.rfind('/') + 1);
    if (auto dot = stem.find('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    return stem;
}

std::string childNames(const GameObject& o) {
    std::vector<std::string> names;
    for (Transform* c : o.transform().children()) names.push_back("'" + c->gameObject().name + "'");
    return names.empty() ? std::string("no children") : "children " + joinNames(names);
}

// The key must be present, as at() throws a JSON exception rather than a ContentFailure, so
// callers check first. The returned reference points into the node.
const std::string& stringAt(const json& node, const char* key, const std::string& pointer) {
    const json& v = node.at(key);
    if (!v.is_string()) failExpected(appendPointer(pointer, key), "a string", v);
    return v.get_ref<const std::string&>();
}

}  // namespace

ContentLoader::ContentLoader(Resources& resources, std::string file)
    : resources_(resources), world_(resources.world()), registry_(resources.registry()), file_(std::move(file)) {}

void ContentLoader::build(const json& document) {
    if (!document.is_object()) failExpected("", "an object: one scene object, or {\"roots\": [objects…]}", document);
    if (auto roots = document.find("roots"); roots != document.end()) {
        for (auto& [key, _] : document.items())
            if (key != "roots")
                fail(appendPointer("", key),
                     "a file with \"roots\" holds nothing else; move '" + key + "' onto one of its roots");
        if (!roots->is_array()) failExpected("/roots", "an array of scene objects", *roots);
        multiRoot_ = true;
        // Several roots hang under a made-up object named after the file. root_ is set before any
        // node is built, so buildNode leaves it alone.
        root_ = &world_.createUnderConstruction(fileStem(file_));
        for (std::size_t i = 0; i < roots->size(); ++i) {
            bool persistent = false;
            buildNode((*roots)[i], appendPointer("/roots", i), &root_->transform(), true, &persistent);
            // One entry per root, in the file's order, so an index here matches the root's index
            // under root_.
            persistentRoots_.push_back(persistent);
        }
    } else {
        bool persistent = false;
        buildNode(document, "", nullptr, true, &persistent);
        persistentRoots_.push_back(persistent);
    }
    // Second pass: every object of the file exists now, so paths can be followed.
    FieldReader references(FieldReader::Pass::References, this);
    // The queue holds pointers into the document and to the components, so it is followed here,
    // while the caller's document is still alive.
    for (const PendingReferences& p : pending_)
        references.read(*p.fields, p.pointer, p.what, [&](Reflector& r) { p.component->reflect(r); });
}

GameObject& ContentLoader::buildNode(const json& node, const std::string& pointer, Transform* parent, bool topLevel,
                                     bool* persistent, int depth) {
    if (!node.is_object()) failExpected(pointer, "an object describing a scene object", node);
    // Checked before anything is created, and children are built with depth + 1, so the recursion
    // has a fixed bound.
    if (depth > kMaxObjectDepth)
        fail(pointer, "objects are nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    checkKeys(node, pointer, kObjectKeys, "a scene object");

    GameObject* object = nullptr;
    if (auto tmpl = node.find("template"); tmpl != node.end()) {
        const GameObject& original = includeTemplate(*tmpl, appendPointer(pointer, "template"));
        object = &world_.cloneUnderConstruction(original, parent);
        // Set only by the first node, before its children are built. Later nodes find it filled,
        // so it stays the top object that reference paths start from.
        if (!root_) root_ = object;
        // Without a "name" of its own, the instance keeps the name the clone came with.
        if (node.contains("name")) object->name = stringAt(node, "name", pointer);
    } else {
        if (node.contains("overrides"))
            fail(appendPointer(pointer, "overrides"),
                 "\"overrides\" change a nested template, and this object has no \"template\"");
        // A single root without a name is called after its file. Any object with a parent falls
        // back to "GameObject".
        std::string name = parent ? "GameObject" : fileStem(file_);
        if (node.contains("name")) name = stringAt(node, "name", pointer);
        object = &world_.createUnderConstruction(std::move(name), parent);
        if (!root_) root_ = object;
    }

    applyObjectKeys(*object, node, pointer);
    if (auto p = node.find("persistent"); p != node.end()) {
        const std::string at = appendPointer(pointer, "persistent");
        if (!p->is_boolean()) failExpected(at, "true or false", *p);
        // Nested nodes are built with topLevel false, so the key is an error there even when its
        // value is false.
        if (!topLevel) fail(at, "only a scene's root objects can be persistent");
        if (persistent) *persistent = p->get<bool>();
    }
    // Overrides come after the object's own keys, so for the instance's root they win over a "tag"
    // or "layer" on the node. They come before the components and children below, so their paths
    // reach only what the template brought.
    if (auto o = node.find("overrides"); o != node.end())
        applyOverrides(*object, *o, appendPointer(pointer, "overrides"));
    if (auto comps = node.find("components"); comps != node.end()) {
        const std::string at = appendPointer(pointer, "components");
        if (!comps->is_array()) failExpected(at, "an array of components", *comps);
        for (std::size_t i = 0; i < comps->size(); ++i) addComponent(*object, (*comps)[i], appendPointer(at, i));
    }
    if (auto children = node.find("children"); children != node.end()) {
        const std::string at = appendPointer(pointer, "children");
        if (!children->is_array()) failExpected(at, "an array of scene objects", *children);
        for (std::size_t i = 0; i < children->size(); ++i)
            buildNode((*children)[i], appendPointer(at, i), &object->transform(), false, nullptr, depth + 1);
    }
    return *object;
}

// Shared by scene nodes and object overrides. The name is left to the callers, since buildNode
// needs it when it creates the object.
void ContentLoader::applyObjectKeys(GameObject& object, const json& node, const std::string& pointer) {
    if (auto tag = node.find("tag"); tag != node.end()) object.tag = stringAt(node, "tag", pointer);
    if (auto layer = node.find("layer"); layer != node.end()) {
        const std::string at = appendPointer(pointer, "layer");
        // Only integers pass: 3.0 is a float to the JSON library and is refused.
        if (!layer->is_number_integer()) failExpected(at, "a layer number from 0 to 31", *layer);
        // Read as a wide type and checked before narrowing, so a huge number cannot wrap into the
        // 0 to 31 range.
        const long long l = layer->get<long long>();
        if (l < 0 || l > 31) fail(at, "layer " + std::to_string(l) + " is outside the range 0 to 31");
        object.layer = static_cast<int>(l);
    }
    if (auto active = node.find("active"); active != node.end()) {
        if (!active->is_boolean()) failExpected(appendPointer(pointer, "active"), "true or false", *active);
        object.setActive(active->get<bool>());  // under construction: no callbacks yet
    }
    if (auto t = node.find("transform"); t != node.end()) {
        FieldReader reader(FieldReader::Pass::Values, nullptr);
        reader.read(*t, appendPointer(pointer, "transform"), "the transform",
                    [&](Reflector& r) { object.transform().reflect(r); });
    }
}

// Creates the component from its registered name, hands its ownership to the object and then reads
// its fields. An unknown name yields null from the registry and is reported with a suggestion.
void ContentLoader::addComponent(GameObject& object, const json& entry, const std::string& pointer) {
    if (!entry.is_object()) failExpected(pointer, "a component: {\"type\": \"TypeName\", fields…}", entry);
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string())
        fail(type == entry.end() ? pointer : appendPointer(pointer, "type"),
             "a component needs \"type\": the name of a registered component type");
    const std::string name = type->get<std::string>();
    // Each object already has a transform, so a second one is refused here before the registry is
    // asked.
    if (name == "Transform")
        fail(appendPointer(pointer, "type"),
             "the transform is set with the object's \"transform\" key, not as a component");
    std::unique_ptr<Component> made = registry_.create(name);
    if (!made)
        fail(appendPointer(pointer, "type"),
             "unknown component type '" + name + "'" + didYouMean(name, registry_.names()));
    Component& added = object.attach(std::move(made));
    readComponent(added, entry, pointer, name, true);
}

// First pass for one component, used for new components and for overrides alike. Only a component
// entry may hold "type": in an override the key already names the type, so "type" is reported like
// any other unknown field.
void ContentLoader::readComponent(Component& component, const json& fields, const std::string& pointer,
                                  const std::string& what, bool withType) {
    FieldReader reader(FieldReader::Pass::Values, nullptr);
    const auto visit = [&](Reflector& r) { component.reflect(r); };
    if (withType)
        reader.read(fields, pointer, what, visit, {"type", "enabled"});
    else
        reader.read(fields, pointer, what, visit, {"enabled"});
    if (auto enabled = fields.find("enabled"); enabled != fields.end()) {
        if (!enabled->is_boolean()) failExpected(appendPointer(pointer, "enabled"), "true or false", *enabled);
        component.setEnabled(enabled->get<bool>());  // no callbacks before construction ends
    }
    // Keeps the address of the JSON fields, not a copy, so the document must not change or move
    // before the second pass in build().
    pending_.push_back({&component, &fields, pointer, what});
}

// A key with a type, like "Arm/Hand:BoxCollider", sets that component's fields. A key without one,
// like "Arm/Hand", sets the object's own name, tag, layer, active state or transform.
void ContentLoader::applyOverrides(GameObject& instance, const json& overrides, const std::string& pointer) {
    if (!overrides.is_object()) failExpected(pointer, "an object of \"Path:Type\": {fields…} entries", overrides);
    for (auto& [key, fields] : overrides.items()) {
        const std::string at = appendPointer(pointer, key);
        const Target target = findTarget(instance, key, at, "the instance");
        if (!fields.is_object()) failExpected(at, "an object of fields", fields);
        if (target.component) {
            readComponent(*target.component, fields, at, target.typeName, false);
        } else {
            checkKeys(fields, at, kOverrideObjectKeys, "an object override");
            if (fields.contains("name")) target.object->name = stringAt(fields, "name", at);
            applyObjectKeys(*target.object, fields, at);
        }
    }
}

// Used both to clone a nested template and to point a field at one. The result is the template's
// original, held by Resources, so callers must not change it.
const GameObject& ContentLoader::includeTemplate(const json& path, const std::string& pointer) {
    if (!path.is_string()) failExpected(pointer, "a template path like \"prefabs/cake.json\"", path);
    const ResolvedPath resolved = resources_.resolve(path.get<std::string>());
    if (!resolved.ok()) fail(pointer, resolved.problem);
    // Must come before the load: a file that includes itself would otherwise start loading again
    // without end.
    if (resources_.isLoading(resolved.key)) fail(pointer, "template cycle: " + resources_.loadingChain(resolved.key));
    if (resources_.loadingDepth() >= kMaxTemplateDepth)
        fail(pointer, "templates are nested more than " + std::to_string(kMaxTemplateDepth) + " files deep");
    try {
        return resources_.loadResolved(resolved);
    } catch (ContentFileError& e) {
        // Each including file adds its own place to the message as the error passes outward, so a
        // fault three files deep lists the whole way in. The catch is by reference, so the bare
        // throw carries the longer message on.
        e.error.message += " (in '" + resolved.key + "', included from " + file_ + " at " +
                           (pointer.empty() ? std::string("/") : pointer) + ")";
        throw;
    }
}

// The name a content file would use for this component. The registry is asked by the object's
// dynamic type, and typeName() serves only types it has no name for.
std::string registeredTypeName(const ComponentRegistry& registry, const Component& c) {
    if (dynamic_cast<const Transform*>(&c)) return "Transform";
    if (const char* n = registry.nameOf(std::type_index(typeid(c)))) return n;
    return c.typeName();
}

std::string ContentLoader::componentName(const Component& c) const { return registeredTypeName(registry_, c); }

// Splits the path into objects and an optional type, walks down by child name, then looks for the
// component. It returns with component null when the path names no type, and throws when any step
// finds nothing.
ContentLoader::Target ContentLoader::findTarget(GameObject& base, std::string_view path, const std::string& pointer,
                                                const char* baseName) const {
    Target out;
    std::string_view objectPath = path;
    std::string_view typeName;
    bool typed = false;
    // The last colon starts a type only if no slash follows it. "Arm/Hand:BoxCollider" splits into
    // "Arm/Hand" and "BoxCollider", while "A:B/C" is all objects, with a first child named "A:B".
    if (auto colon = path.rfind(':');
        colon != std::string_view::npos && path.find('/', colon) == std::string_view::npos) {
        objectPath = path.substr(0, colon);
        typeName = path.substr(colon + 1);
        typed = true;
        if (typeName.empty()) fail(pointer, "'" + std::string(path) + "' ends in ':' with no component type after it");
    }
    // "." and an empty path both mean the base itself, so ".:Type" looks for the component there.
    if (objectPath == ".") objectPath = {};
    while (objectPath.substr(0, 2) == "./") objectPath.remove_prefix(2);

    GameObject* at = &base;
    std::string walked;
    while (!objectPath.empty()) {
        const std::size_t slash = objectPath.find('/');
        const std::string part(objectPath.substr(0, slash));
        objectPath = slash == std::string_view::npos ? std::string_view() : objectPath.substr(slash + 1);
        GameObject* next = nullptr;
        // Names need not be unique: among children with the same name the first one is taken.
        for (Transform* c : at->transform().children())
            if (c->gameObject().name == part) {
                next = &c->gameObject();
                break;
            }
        if (!next)
            fail(pointer, "no object '" + part + "' under " +
                              (walked.empty() ? std::string(baseName) : "'" + walked + "'") + " ('" + at->name +
                              "' has " + childNames(*at) + ")");
        walked += (walked.empty() ? "" : "/") + part;
        at = next;
    }
    out.object = at;
    if (!typed) return out;

    out.typeName = std::string(typeName);
    // Answered from the object directly, so "Transform" works in paths though it cannot be added
    // as a component.
    if (typeName == "Transform") {
        out.component = &at->transform();
        return out;
    }
    std::vector<std::string> present;
    // Matches the exact registered name, not a base type. With two components of the same type the
    // first living one is taken. The names passed over are kept for the error message.
    for (auto& c : at->components()) {
        if (!c->alive()) continue;
        const std::string n = componentName(*c);
        if (n == typeName) {
            out.component = c.get();
            return out;
        }
        present.push_back(n);
    }
    const std::string where = walked.empty() ? std::string(baseName) : "'" + walked + "'";
    fail(pointer,
         where + " has no " + out.typeName + didYouMean(typeName, present) + "; it has " + joinNames(present) +
             (registry_.has(out.typeName) ? "" : " (and no component type is registered as '" + out.typeName + "')"));
}

// Turns the JSON of one reference field into the object it points at: null clears it, a string is
// a path within this file, and {"template": …} names another file.
void ContentLoader::resolve(const json& value, const std::string& pointer, RefAccess& ref) {
    if (value.is_null()) {
        ref.set(nullptr);
        return;
    }
    if (value.is_string()) {
        const std::string& path = value.get_ref<const std::string&>();
        const std::string_view objectPart = std::string_view(path).substr(0, path.rfind(':'));
        // With several roots the top object is only a holder, so a path that means the top itself
        // has nothing to name.
        if (multiRoot_ && (objectPart.empty() || objectPart == "."))
            fail(pointer, "this file has several roots: start the path with a root's name");
        // Paths start at the file's top object, not at the object that holds the field, so a field
        // deep in the tree still spells out the full path.
        const Target target = findTarget(*root_, path, pointer);
        if (target.component) {
            // A path with a type names one component, so a mismatch with the field is an error.
            // Without a type, pick() below chooses something on the object that fits the field.
            if (!ref.set(target.component))
                fail(pointer, "expected a reference to " + std::string(ref.expected()) + ", but '" + path + "' is a " +
                                  target.typeName);
            return;
        }
        Object* picked = ref.pick(*target.object);
        if (!picked) fail(pointer, "'" + path + "' has no " + ref.expected() + " for this field to point at");
        ref.set(picked);
        return;
    }
    // The object must hold this key and nothing else; extra keys lead to the general error at the
    // end.
    if (value.is_object() && value.size() == 1 && value.contains("template")) {
        const GameObject& original = includeTemplate(value["template"], appendPointer(pointer, "template"));
        // The field points at the template's original, not at a new instance. The cast is there
        // because pick() takes a non-const object.
        Object* picked = ref.pick(const_cast<GameObject&>(original));
        if (!picked)
            fail(pointer, "the root of template '" + value["template"].get<std::string>() + "' has no " +
                              ref.expected() + " for this field to point at");
        ref.set(picked);
        return;
    }
    failExpected(
        pointer,
        "a reference: a path like \"Arm/Hand\" or \"Arm/Hand:BoxCollider\", null, or {\"template\": \"file.json\"}",
        value);
}

}  // namespace eng
