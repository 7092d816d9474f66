/*
 * Turns the moves that PositionObjects rows make on a loaded tree into small edits of the file
 * those objects were written in. The file is read once as text and parsed as JSON, and once
 * through the engine's loader, which builds live objects. Rows run on the live objects; comparing
 * positions before and after shows what moved, and the map from mapNodes gives the JSON pointer
 * under which to write it. Nothing touches the disk until all moved objects have a pointer and
 * applyPositionEdits has accepted the edits, so an early return leaves the file alone.
 */
#include "app/LayoutGates.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "app/JsonPositionEdit.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/runtime/EngineSetup.h"
#include "game/GameModule.h"
#include "game/props/PositionObjects.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are, which matters because the same text is later written
// back. An empty file gives an empty string, not none: copying no characters marks `text` as
// failed, while the test below looks at `in`.
std::optional<std::string> readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Climbs from the file's own folder. For /c/levels/L1.json with a folder /c/prefabs, /c/levels is
// tried first and /c is returned. If no folder on the way holds prefabs, the file's own folder
// serves as the root.
fs::path contentRootAbove(const fs::path& file) {
    std::error_code ec;
    for (fs::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "prefabs", ec)) return dir;
        // The parent of "/" is "/" itself, so without this stop the climb would not end.
        if (dir == dir.parent_path()) break;
    }
    return file.parent_path();
}

// "Track/GateRow/Gate 2": where an object sits in the file, for messages.
std::string pathOf(const eng::GameObject& object, const eng::GameObject& root) {
    std::string path = object.name;
    // Stops below `root`, so the tree's own name is left out; for the root itself the loop does
    // not run and its plain name is returned.
    for (const eng::Transform* t = object.transform().parent(); t && &t->gameObject() != &root; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Pairs each loaded object with the JSON object it was written as. A nested
// template's own objects come first among an instance's children, then the
// children the file adds; objects of the template itself have no entry.
void mapNodes(const nlohmann::json& node, const std::string& pointer, const eng::GameObject& object,
              std::map<const eng::GameObject*, std::string>& out) {
    out[&object] = pointer;
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return;
    const auto& loaded = object.transform().children();
    // With fewer loaded children than written ones they cannot be paired from the end, and the
    // unsigned subtraction below would wrap round. The children then stay without an entry.
    if (loaded.size() < children->size()) return;
    // With 5 loaded children and 2 in the file, `first` is 3: the file's child 0 pairs with loaded
    // child 3, and loaded children 0 to 2 belong to the template.
    const std::size_t first = loaded.size() - children->size();
    for (std::size_t i = 0; i < children->size(); ++i)
        mapNodes((*children)[i], pointer + "/children/" + std::to_string(i), loaded[first + i]->gameObject(), out);
}

// Parents go in before their children, so rows run from the outside in and the edits later follow
// the same order.
void collect(eng::GameObject& object, std::vector<game::PositionObjects*>& rows,
             std::vector<eng::GameObject*>& all) {
    all.push_back(&object);
    if (auto* row = object.getComponent<game::PositionObjects>()) rows.push_back(row);
    for (eng::Transform* child : object.transform().children()) collect(child->gameObject(), rows, all);
}

// A nested template instance that holds `object`: its nearest ancestor with a node in the file.
const eng::GameObject* instanceHolding(const eng::GameObject& object,
                                       const std::map<const eng::GameObject*, std::string>& nodes) {
    // Starts at the parent, not at `object`, since callers ask about objects that have no node.
    // mapNodes enters the root first, so an object of that tree finds at least the root.
    for (const eng::Transform* t = object.transform().parent(); t; t = t->parent())
        if (nodes.count(&t->gameObject())) return &t->gameObject();
    return nullptr;
}

bool writeReplacing(const fs::path& file, const std::string& text, std::string& error) {
    // The temporary file sits in the target's folder because a rename cannot cross file systems.
    // The process id keeps two runs on the same file from sharing one temporary.
    const fs::path temp = file.parent_path() / (file.filename().string() + ".layout-" + std::to_string(::getpid()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered text out now, so that a full disk shows in the test below and not in the
        // destructor, where it would pass unnoticed. The inner block closes the stream before the
        // rename.
        out.flush();
        if (!out) {
            error = "cannot write '" + temp.string() + "'";
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    // A new file gets default permissions, so those of the old file are copied first. `ec` is set
    // anew by the rename, whose result alone decides success.
    fs::permissions(temp, fs::status(file, ec).permissions(), ec);
    fs::rename(temp, file, ec);
    if (ec) {
        // The message is built before the clean-up, which overwrites `ec`.
        error = "cannot replace '" + file.string() + "': " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

LayoutOutcome layoutGates(const LayoutRequest& request) {
    LayoutOutcome outcome;
    // Returns a copy of the outcome with `ok` still false; row messages gathered earlier stay in
    // front of the failure.
    auto fail = [&](std::string message) {
        outcome.messages.push_back(std::move(message));
        return outcome;
    };
    std::error_code ec;
    // Resolving symbolic links here makes the later rename replace the real file, not a link to
    // it. It also lets the path be compared with the equally resolved root.
    const fs::path file = fs::weakly_canonical(request.file, ec);
    const std::string shown = request.file.string();
    if (ec || !fs::is_regular_file(file, ec)) return fail(shown + ": no such file");
    const std::optional<std::string> text = readWhole(file);
    if (!text) return fail(shown + ": cannot be read");

    const fs::path root = fs::weakly_canonical(
        request.contentRoot.empty() ? contentRootAbove(file) : request.contentRoot, ec);
    // Works on the names alone: /c/levels/L1.json under /c gives levels/L1.json, while under /d it
    // gives ../c/levels/L1.json, which the test below rejects.
    const fs::path relative = file.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..")
        return fail(shown + ": not inside the content folder '" + root.string() +
                    "', which its templates are named from (give --content)");

    // Parses without exceptions and with comments allowed; a failure yields a discarded value.
    // That is reported after the load, so that the loader's own error comes first if it has one.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false, true);
    if (!document.is_discarded() && document.is_object() && document.contains("roots"))
        return fail(shown + ": holds several roots (a scene); lay out a level or template file");

    eng::World world;
    eng::ComponentRegistry& registry = eng::ComponentRegistry::instance();
    eng::registerEngineComponents(registry);
    game::registerGameComponents(registry);
    auto& resources = world.addSystem<eng::Resources>(world, root, registry);
    const eng::ContentResult loaded = resources.loadTemplate(relative.generic_string());
    if (!loaded) return fail(loaded.error ? loaded.error->text() : shown + ": does not load");
    if (document.is_discarded()) return fail(shown + ": does not read as JSON");
    eng::GameObject& tree = *loaded.object;

    std::vector<game::PositionObjects*> rows;
    std::vector<eng::GameObject*> all;
    collect(tree, rows, all);
    if (!request.objectName.empty())
        std::erase_if(rows, [&](game::PositionObjects* row) { return row->gameObject().name != request.objectName; });
    if (rows.empty())
        return fail(shown + ": no " + (request.objectName.empty() ? "object" : "object named '" + request.objectName + "'") +
                    " carries PositionObjects");

    // Taken before any row runs, so an object moved by several rows is compared once, by its total
    // shift.
    std::map<const eng::GameObject*, eng::Vec3> before;
    for (const eng::GameObject* object : all) before[object] = object->transform().localPosition();
    for (game::PositionObjects* row : rows) {
        row->PositionChilds();
        const std::string where = pathOf(row->gameObject(), tree);
        if (row->DirectChilds.empty())
            outcome.messages.push_back(where + ": no gate children (direct children tagged \"Gate\"); nothing moved");
        else
            outcome.messages.push_back(where + ": " + std::to_string(row->DirectChilds.size()) +
                                       " gates from z = " + contentNumber(row->startPos) + ", every " +
                                       contentNumber(row->distance));
    }

    std::map<const eng::GameObject*, std::string> nodes;
    mapNodes(document, "", tree, nodes);
    std::vector<PositionEdit> edits;
    for (const eng::GameObject* object : all) {
        const eng::Vec3 now = object->transform().localPosition();
        // A shift under 0.00001 is a tenth of the last of four decimals, so it counts as rounding
        // noise and makes no edit.
        if (glm::length(now - before[object]) < 1e-5f) continue;
        const auto node = nodes.find(object);
        // No node means the object came from a nested template, so this file has no place to hold
        // its position. One such object stops the whole run, even when earlier edits were
        // collected.
        if (node == nodes.end()) {
            const eng::GameObject* instance = instanceHolding(*object, nodes);
            return fail(shown + ": '" + pathOf(*object, tree) + "' would move, but it lies inside the template of '" +
                        (instance ? pathOf(*instance, tree) : tree.name) +
                        "'; lay out that template's own file instead. Nothing was written");
        }
        edits.push_back({node->second, now});
    }
    // A second run on a file that is already laid out ends here: success, with `written` left
    // false.
    if (edits.empty()) {
        outcome.ok = true;
        outcome.messages.push_back(shown + ": already laid out; left unchanged");
        return outcome;
    }
    std::string error;
    const std::optional<std::string> edited = applyPositionEdits(*text, document, edits, error);
    if (!edited) return fail(shown + ": " + error);
    if (!writeReplacing(file, *edited, error)) return fail(shown + ": " + error + "; the file is left as it was");
    outcome.ok = outcome.written = true;
    outcome.messages.push_back(shown + ": " + std::to_string(edits.size()) + " position(s) written");
    return outcome;
}

int runLayoutGates(const std::string& file, const Options& options) {
    LayoutRequest request;
    request.file = file;
    if (!options.contentDir.empty()) request.contentRoot = options.contentDir;
    request.objectName = options.layoutObject;
    const LayoutOutcome outcome = layoutGates(request);
    // The stream depends on the final outcome, so after a failure the row messages go to stderr as
    // well.
    for (const std::string& line : outcome.messages)
        std::fprintf(outcome.ok ? stdout : stderr, "sugarline: --layout-gates: %s\n", line.c_str());
    return outcome.ok ? 0 : 1;
}

}  // namespace app
