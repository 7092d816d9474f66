/*
 * Translates between enum values and their content names by scanning the entries in order, so the
 * first match wins; an unknown name or value gives an empty result.
 */
#include "engine/core/Reflect.h"

namespace eng {

const char* EnumNames::nameOf(int value) const {
    for (auto& [name, v] : entries)
        if (v == value) return name.c_str();
    return nullptr;
}

std::optional<int> EnumNames::valueOf(std::string_view name) const {
    for (auto& [n, v] : entries)
        if (n == name) return v;
    return std::nullopt;
}

std::string EnumNames::list() const {
    std::string out;
    for (auto& [name, _] : entries) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

EnumNames sequentialNames(std::initializer_list<const char*> names) {
    EnumNames out;
    int i = 0;
    // Position sets the value: "Good", "Bad" become 0 and 1.
    for (const char* n : names) out.entries.emplace_back(n, i++);
    return out;
}

}  // namespace eng
