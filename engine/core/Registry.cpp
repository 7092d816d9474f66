/*
 * Ties content names to component factories, and C++ types back to those names, in one
 * process-wide registry. It has to be filled by explicit registration calls before create() or
 * nameOf() can find anything.
 */
#include "engine/core/Registry.h"

#include "engine/core/Transform.h"

namespace eng {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::addFactory(const std::string& name, std::type_index type, Factory factory) {
    factories_[name] = std::move(factory);
    // A type registered under two names keeps both factories, but nameOf() reports the later name.
    names_.insert_or_assign(type, name);
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

const char* ComponentRegistry::nameOf(std::type_index type) const {
    // The pointer is into the map's own string, so registering the type again may invalidate it.
    auto it = names_.find(type);
    return it == names_.end() ? nullptr : it->second.c_str();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : factories_) out.push_back(name);
    return out;
}

const char* typeNameOf(const std::type_info& type) {
    if (const char* n = ComponentRegistry::instance().nameOf(std::type_index(type))) return n;
    return type.name();
}

void registerCoreComponents(ComponentRegistry& registry) { registry.add<Transform>("Transform"); }

}  // namespace eng
