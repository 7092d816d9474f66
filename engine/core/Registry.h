#pragma once
// Component types that content files can name. Each subsystem registers its
// types explicitly from one function (static libraries drop self-registration).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& instance();

    template <class T>
    void add(const std::string& name) {
        addFactory(name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
    }
    void addFactory(const std::string& name, std::type_index type, Factory factory);

    std::unique_ptr<Component> create(const std::string& name) const;  // null when unknown
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    const char* nameOf(std::type_index type) const;  // null when unregistered
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
    std::map<std::type_index, std::string> names_;
};

// Registers the engine's own component types (Transform and the modules' types).
void registerCoreComponents(ComponentRegistry& registry);

}  // namespace eng
