/*
 * Serves typed reads from the in-memory map. The three getters share one template, which returns
 * the fallback for a missing key or a value of another kind.
 */
#include "engine/core/PrefsStore.h"

#include "engine/core/Log.h"

namespace eng {

namespace {

const char* kindName(const PrefValue& v) {
    if (std::holds_alternative<int>(v)) return "a whole number";
    if (std::holds_alternative<float>(v)) return "a number";
    return "text";
}

}  // namespace

template <class T>
T MemoryPrefs::read(const std::string& key, const T& fallback, const char* wanted) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Kinds must match exactly, with no conversion: an int 3 read as a float gives the fallback.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    // A value of another kind (coins stored as text) reads as the default: say so once.
    if (warnedKeys_.insert(key).second)
        log::warning("preferences: '" + key + "' is stored as " + kindName(it->second) + ", not " + wanted +
                     "; it reads as its default");
    return fallback;
}

int MemoryPrefs::getInt(const std::string& key, int fallback) const { return read(key, fallback, "a whole number"); }

float MemoryPrefs::getFloat(const std::string& key, float fallback) const { return read(key, fallback, "a number"); }

std::string MemoryPrefs::getString(const std::string& key, const std::string& fallback) const {
    return read(key, fallback, "text");
}

}  // namespace eng
