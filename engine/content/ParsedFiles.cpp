#include "engine/content/ParsedFiles.h"

#include <mutex>
#include <unordered_map>

#include "engine/content/QuickJson.h"

namespace eng {

namespace {

struct Store {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const ParsedFiles::File>> files;  // by absolute path
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

std::shared_ptr<const ParsedFiles::File> ParsedFiles::parse(const std::string& file, const std::string& text) {
    Store& s = store();
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.files.find(file); it != s.files.end() && it->second->text == text) return it->second;
    }
    // Parsed outside the lock: two worlds on two threads may both parse a new file; the last one is kept.
    auto parsed = std::make_shared<File>();
    // The quick reader takes well-formed files; the library gives the error (or value) of anything else.
    if (!parseJsonQuickly(text, parsed->document))
        parsed->document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    parsed->text = text;
    std::lock_guard lock(s.mutex);
    s.files[file] = parsed;
    return parsed;
}

void ParsedFiles::forget() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.files.clear();
}

std::size_t ParsedFiles::count() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.files.size();
}

}  // namespace eng
