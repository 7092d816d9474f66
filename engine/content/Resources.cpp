/*
 * Turns content paths into cached template trees and makes live objects from them. A path is
 * resolved to a cache key; on a miss loadResolved reads the file, parses it, has a ContentLoader
 * build the tree, and stores it in cache_ only once the build has succeeded. Inside, faults travel
 * as thrown ContentFileErrors, and entryFor turns them into the ContentError values that
 * loadTemplate and buildScene return. Asynchronous requests wait in pending_ until beginFrame puts
 * them through the same loadTemplate. Templates stay cached until unloadUnused finds nothing
 * pointing at them or setContentRoot drops them all.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <set>
#include <unordered_map>

#include "engine/content/ContentLoader.h"
#include "engine/content/JsonLocation.h"
#include "engine/content/CompactTree.h"
#include "engine/content/ParsedFiles.h"
#include "engine/core/Log.h"

namespace eng {

using nlohmann::json;

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;  // content files are small; anything this big is a mistake

ContentError parseError(const std::string& file, const json::parse_error& e, std::string_view text) {
    // The parser gives the line and column only inside its message.
    ContentError err;
    err.file = file;
    const std::string what = e.what();
    static const std::regex where(R"(at line (\d+), column (\d+): )");
    std::smatch m;
    if (std::regex_search(what, m, where)) {
        err.line = std::stoi(m[1]);
        err.column = std::stoi(m[2]);
        err.message = m.suffix().str();
    } else {
        // The library counts bytes from 1 while offsets start at 0, hence the subtraction; a byte
        // of 0 stays at the start of the text.
        const TextPosition pos = positionOfOffset(text, e.byte > 0 ? e.byte - 1 : 0);
        err.line = pos.line;
        err.column = pos.column;
        const auto colon = what.find(": ");
        err.message = colon == std::string::npos ? what : what.substr(colon + 2);
    }
    return err;
}

// The library's message without its "[json.exception...] " prefix.
std::string plainMessage(const std::string& what) {
    const auto close = what.find("] ");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test; other messages pass through whole.
    return what.rfind("[json.exception", 0) == 0 && close != std::string::npos ? what.substr(close + 2) : what;
}

// An error the parser raises with no position, such as a number too large: the
// place of the text it names ("... parsing '1e309'") is looked up in the file.
ContentError numberError(const std::string& file, const json::exception& e, std::string_view text) {
    ContentError err;
    err.file = file;
    err.message = plainMessage(e.what());
    const auto open = err.message.find('\'');
    // With no opening quote this must stay npos: open + 1 would wrap to 0 and search from the
    // start of the message.
    const auto close = open == std::string::npos ? open : err.message.find('\'', open + 1);
    if (close != std::string::npos) {
        const std::string literal = err.message.substr(open + 1, close - open - 1);
        if (const auto at = text.find(literal); !literal.empty() && at != std::string_view::npos) {
            const TextPosition pos = positionOfOffset(text, at);
            err.line = pos.line;
            err.column = pos.column;
        }
    }
    err.message += "; expected a number a double can hold";
    return err;
}

// Visits every reference field and hands its target to `mark`.
class ReferenceCollector final : public FieldWalker {
public:
    explicit ReferenceCollector(std::function<void(const Object*)> mark) : mark_(std::move(mark)) {}
    void reference(const char*, RefAccess& ref) override {
        if (Object* o = ref.get()) mark_(o);
    }

private:
    std::function<void(const Object*)> mark_;
};

// The bytes of a file in one read into a string of its size (the size is a
// hint: a file that grew meanwhile is read to its end); nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::uintmax_t size) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    // A size of 0, passed when the size could not be found, is fine: the first read takes nothing
    // and the loop below reads the whole file in chunks.
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t got = std::fread(text.data(), 1, text.size(), f);
    text.resize(got);
    char chunk[4096];
    // A size of 10 for a file that has grown to 5000 bytes gives reads of 10, 4096 and 894. When
    // the size was exact, one more read is still needed, because the end shows only after reading
    // past it.
    while (!std::ferror(f) && !std::feof(f)) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (n == 0) break;
        text.append(chunk, n);
    }
    // The error flag has to be taken before fclose, after which f may no longer be used.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}

// Visits a parent before its children, using a stack of its own so that a deep tree does not
// deepen the call stack. Children are pushed in order and popped from the end, so siblings are
// visited last to first.
template <class Fn>
void forEachInTree(GameObject& root, Fn&& fn) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        fn(*o);
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
}

}  // namespace

// World and registry are kept as pointers, so both must outlive this object.
Resources::Resources(World& world, std::filesystem::path contentRoot, const ComponentRegistry& registry)
    : world_(&world), registry_(&registry), root_(canonicalContentRoot(contentRoot)) {}

Resources& Resources::of(World& world) {
    if (Resources* r = world.system<Resources>()) return *r;
    return world.addSystem<Resources>(world);
}

ResolvedPath Resources::resolve(std::string_view path) const {
    if (auto it = resolved_.find(path); it != resolved_.end()) {
        // A remembered resolution counts only while its template is cached and alive. After an
        // unload the path is looked up afresh, so stale entries in resolved_ do no harm.
        if (auto entry = cache_.find(it->second.key); entry != cache_.end() && entry->second.root) return it->second;
    }
    ResolvedPath out = resolveContentPath(root_, path);
    // Only successes are remembered, so a file that was missing is found once it exists.
    if (out.ok()) resolved_.insert_or_assign(std::string(path), out);
    return out;
}

void Resources::setContentRoot(const std::filesystem::path& root) {
    // Remembered resolutions belong to the old root and have to go along with its templates.
    resolved_.clear();
    for (auto& [key, entry] : cache_)
        if (GameObject* t = entry.root.get()) world_->discardConstruction(*t);
    cache_.clear();
    root_ = canonicalContentRoot(root);
}

// --- Templates ---

bool Resources::isLoading(const std::string& key) const {
    // loadResolved makes no such check itself, so code that loads a template named inside another
    // file has to ask first, or a cycle of files would recurse without end.
    return std::find(loading_.begin(), loading_.end(), key) != loading_.end();
}

std::string Resources::loadingChain(const std::string& key) const {
    std::string chain;
    // Starts at the key's own place, leaving out files that merely lead to the cycle: loading a,
    // b, c and asking for b gives "b -> c -> b".
    auto it = std::find(loading_.begin(), loading_.end(), key);
    for (; it != loading_.end(); ++it) chain += *it + " -> ";
    return chain + key;
}

GameObject& Resources::loadResolved(const ResolvedPath& path) {
    if (auto it = cache_.find(path.key); it != cache_.end()) {
        if (GameObject* root = it->second.root.get()) return *root;
        // The entry outlived its root object, so it is dropped and the file loaded again.
        cache_.erase(it);
    }

    // Failing to get the size is not an error yet; the read below decides whether the file is
    // usable.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path.file, ec);
    if (!ec && size > kMaxFileBytes)
        throw ContentFileError(
            {path.key, 0, 0, "",
             "the file is " + std::to_string(size >> 20) + " MiB; content files are limited to 64 MiB"});
    std::optional<std::string> read = readWholeFile(path.file, ec ? 0 : size);
    if (!read)
        throw ContentFileError({path.key, 0, 0, "", "the file cannot be read", ContentError::Kind::MissingFile});
    const std::string text = std::move(*read);

    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw ContentFileError(
            {path.key, 1, 1, "", "the file is empty; expected one scene object or {\"roots\": [...]}"});
    // A ".level" file is the compact form: read here, its positions kept by the reader.
    std::shared_ptr<const ParsedFiles::File> parsed;
    std::optional<CompactTree> compact;
    try {
        if (CompactTree::handles(path.key))
            compact = CompactTree::read(text);
        else
            parsed = ParsedFiles::parse(path.file.string(), text);
    } catch (const CompactTreeError& e) {
        throw ContentFileError({path.key, e.line, e.column, "", e.what()});
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so its handler has to come before the general
        // one.
        throw ContentFileError(parseError(path.key, e, text));
    } catch (const json::exception& e) {
        // A number beyond a double's range ("1e309"): the library names the text, not the place.
        throw ContentFileError(numberError(path.key, e, text));
    }
    // Refers into compact or parsed, which both last to the end of the function. Holding the
    // shared pointer keeps the document alive even if ParsedFiles forgets it or replaces it during
    // the build.
    const json& document = compact ? compact->document() : parsed->document;

    ContentLoader loader(*this, path.key);
    // Pushed before the build, because a build can come back into loadResolved for another file;
    // the stack then shows which files are open.
    loading_.push_back(path.key);
    const auto abandon = [&] {
        loading_.pop_back();
        // The root is null when the build failed before making one, and then only the loading
        // stack needs undoing.
        if (GameObject* built = loader.root()) world_->discardConstruction(*built);
    };
    try {
        loader.build(document);
    } catch (const ContentFailure& f) {
        abandon();
        // The loader reports a JSON pointer, not a place; it is turned into line and column only
        // here, when there is a failure to report.
        const TextPosition pos = compact ? compact->locate(f.pointer) : locateJsonPointer(text, f.pointer);
        throw ContentFileError({path.key, pos.line, pos.column, f.pointer, f.message});
    } catch (const ContentFileError&) {
        // The error already carries its file and position, perhaps those of another file loaded
        // from within this one, so it goes on unchanged.
        abandon();
        throw;
    } catch (const std::exception& e) {
        abandon();
        throw ContentFileError({path.key, 0, 0, "", std::string("could not be loaded: ") + e.what()});
    }
    loading_.pop_back();

    GameObject& root = *loader.root();
    world_->markTemplate(root);
    // Stored last, so a failed load leaves no entry behind and the next request tries the file
    // again.
    cache_[path.key] = Entry{Ref<GameObject>(&root), loader.persistentRoots(), loader.multiRoot()};
    return root;
}

// The returned pointer refers into cache_. Adding other entries to a std::map does not move it,
// but erasing this one ends its life.
const Resources::Entry* Resources::entryFor(std::string_view path, std::optional<ContentError>& error) {
    const ResolvedPath resolved = resolve(path);
    if (!resolved.ok()) {
        error = ContentError{std::string(path),
                             0,
                             0,
                             "",
                             resolved.problem,
                             resolved.missing ? ContentError::Kind::MissingFile : ContentError::Kind::BadPath};
        return nullptr;
    }
    try {
        loadResolved(resolved);
    } catch (const ContentFileError& e) {
        error = e.error;
        return nullptr;
    }
    // Cannot miss: loadResolved has just found or stored this key.
    return &cache_.at(resolved.key);
}

ContentResult Resources::loadTemplate(std::string_view path) {
    ContentResult out;
    if (const Entry* e = entryFor(path, out.error)) out.object = e->root.get();
    return out;
}

ContentResult Resources::instantiate(std::string_view path, Transform* parent) {
    ContentResult out = loadTemplate(path);
    // On failure the error from loadTemplate is returned as it is and nothing is cloned.
    if (out.object) out.object = &instantiate(*out.object, parent);
    return out;
}

GameObject& Resources::instantiate(const GameObject& templateRoot, Transform* parent) {
    return world_->instantiate(templateRoot, parent);
}

// Loads nothing, though a path that is not cached may still be resolved on disk.
bool Resources::isLoaded(std::string_view path) const {
    const ResolvedPath resolved = resolve(path);
    auto it = resolved.ok() ? cache_.find(resolved.key) : cache_.end();
    return it != cache_.end() && it->second.root;
}

const std::string* Resources::pathOf(const GameObject& templateRoot) const {
    // Compares identity with the roots only, so an object deeper inside a template gives null.
    for (auto& [key, entry] : cache_)
        if (entry.root.get() == &templateRoot) return &key;
    return nullptr;
}

std::size_t Resources::unloadUnused() {
    // Mark and sweep: live objects and held requests mark the templates they
    // point into; a marked template marks the templates its own fields name.
    std::unordered_map<const Object*, const std::string*> ownerOf;
    for (auto& cached : cache_)
        if (GameObject* root = cached.second.root.get())
            forEachInTree(*root, [&](GameObject& o) {
                // Objects and components are both entered, so a reference to a child or a
                // component deep in a template keeps the whole file. The key pointers stay good
                // until the sweep erases entries.
                ownerOf[&o] = &cached.first;
                for (auto& c : o.components()) ownerOf[c.get()] = &cached.first;
            });

    std::set<std::string> used;
    std::vector<const std::string*> toScan;
    const auto mark = [&](const Object* target) {
        auto it = ownerOf.find(target);
        // Targets outside the templates are ignored. A key is queued only on its first insertion,
        // so templates that name each other are scanned once and the loop ends.
        if (it != ownerOf.end() && used.insert(*it->second).second) toScan.push_back(it->second);
    };
    ReferenceCollector collector(mark);
    const auto scanTree = [&](GameObject& root) {
        forEachInTree(root, [&](GameObject& o) {
            for (auto& c : o.components())
                if (c->alive()) c->reflect(collector);
        });
    };
    for (GameObject* root : world_->roots()) scanTree(*root);
    // Requests that nobody holds any more are dropped here, so they keep no template alive.
    std::erase_if(finished_, [](const std::weak_ptr<LoadRequest>& w) { return w.expired(); });
    for (auto& weak : finished_)
        if (auto request = weak.lock())
            if (GameObject* t = request->result()) mark(t);
    // If the scene names A and A names B, scanning A marks B. Two templates that name only each
    // other are not reached, and both are released.
    while (!toScan.empty()) {
        const std::string* key = toScan.back();
        toScan.pop_back();
        if (GameObject* root = cache_.at(*key).root.get()) scanTree(*root);
    }

    std::size_t released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (used.count(it->first)) {
            ++it;
            continue;
        }
        if (GameObject* root = it->second.root.get()) world_->discardConstruction(*root);
        // erase returns the following entry, which keeps the loop valid without a separate step.
        it = cache_.erase(it);
        ++released;
    }
    return released;
}

// --- Asynchronous loads ---

std::shared_ptr<LoadRequest> Resources::loadAsync(std::string_view path) {
    // The path is not checked here; a bad one shows up as the request's error once beginFrame has
    // tried it.
    auto request = std::make_shared<LoadRequest>(std::string(path), world_->time().frameCount);
    pending_.push_back(request);
    return request;
}

void Resources::beginFrame(World& world) {
    if (pending_.empty()) return;
    const std::uint64_t frame = world.time().frameCount;
    std::vector<std::shared_ptr<LoadRequest>> due;
    // Requests made this frame (by a system that ran first) wait for the next one.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A request made in frame 10 is left alone by a beginFrame in frame 10 and loaded in frame
        // 11.
        if ((*it)->requestedInFrame_ < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Due requests have already left pending_, so a load that queues another request cannot
    // disturb this loop. Requests whose caller has let go are loaded too, since pending_ owned
    // them.
    for (auto& request : due) {
        ContentResult r = loadTemplate(request->path_);
        request->result_ = r.object;
        request->error_ = std::move(r.error);
        request->done_ = true;
        // A path that names no file leaves the caller without a template, quietly;
        // a broken file is worth a line in the log.
        if (request->error_ && request->error_->kind != ContentError::Kind::MissingFile)
            log::error(request->error_->text());
        finished_.push_back(request);
    }
}

// --- Scenes ---

std::optional<ContentError> Resources::buildScene(std::string_view path) {
    std::optional<ContentError> error;
    const Entry* entry = entryFor(path, error);
    if (!entry) return error;
    const GameObject& original = *entry->root;
    const std::vector<bool> persistent = entry->persistentRoots;

    std::vector<GameObject*> roots;
    if (entry->multiRoot) {
        // Clone the group in one go, so references between roots are re-pointed
        // at the copies, then dissolve it.
        GameObject& group = world_->cloneUnderConstruction(original, nullptr);
        // Iterates over a copy, because detaching a child changes the group's own list.
        for (Transform* child : std::vector<Transform*>(group.transform().children())) {
            child->setParent(nullptr, false);  // still under construction: no callbacks
            roots.push_back(&child->gameObject());
        }
        // The children are detached by now, so discarding the group does not take them with it.
        world_->discardConstruction(group);
    } else {
        roots.push_back(&world_->cloneUnderConstruction(original, nullptr));
    }
    // Flag i belongs to root i, so the roots must stay in the order of the group's children. Roots
    // beyond the end of the list count as not persistent.
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (i < persistent.size() && persistent[i]) world_->dontDestroyOnLoad(*roots[i]);
    // All roots are finished in one call, after the persistent ones are marked, so callbacks run
    // with the whole scene in place.
    world_->finishConstruction(std::span<GameObject* const>(roots));
    return std::nullopt;
}

}  // namespace eng
