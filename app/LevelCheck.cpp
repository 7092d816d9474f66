/*
 * Checks a content folder by loading it through the engine's own loader and then testing the live
 * objects against the rules of play. Checker first loads all content files under prefabs and
 * levels, then walks the level list and examines the level files it names. Problems are gathered
 * in one list and do not stop the run; a step is skipped when what it needs did not load. Findings
 * about live objects are traced back to a JSON pointer in the file, and from there to a line
 * through a cache of file texts. The command prints the list and turns it into an exit code.
 */
#include "app/LevelCheck.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/GameSession.h"
#include "engine/content/CompactTree.h"
#include "engine/content/ContentPath.h"
#include "engine/content/JsonLocation.h"
#include "engine/content/Resources.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/EngineSetup.h"
#include "game/GameModule.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/flow/FinishLine.h"
#include "game/flow/LevelProperties.h"

namespace app {

namespace fs = std::filesystem;
using game::PickableCupType;

std::string LevelProblem::text() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line);
    s += ": ";
    if (!pointer.empty()) s += pointer + ": ";
    return s + message;
}

namespace {

// A value without a name in its enum's table is shown as its number, so a message can still be
// built.
template <typename E>
std::string nameOf(E value) {
    const char* n = enumNames(value).nameOf(static_cast<int>(value));
    return n ? n : std::to_string(static_cast<int>(value));
}

constexpr const char* kLevelList = "levels/levels.json";

// A file that cannot be opened gives an empty string. Callers rely on this: text() treats it as no
// text, and levelCount fails to parse it and returns 0.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct FileText {
    std::string text;
    nlohmann::json json;  // null when it does not parse (the loader reports that)
    std::optional<eng::CompactTree> compact;  // a ".level" file: where its lines are
    // Pointers refer to the JSON document. A compact file's text is not laid out as that document,
    // so its tree has to translate the pointer; other files are searched directly.
    eng::TextPosition locate(const std::string& pointer) const {
        return compact ? compact->locate(pointer) : eng::locateJsonPointer(text, pointer);
    }
};

// Holds the world, the loader and the findings of one check. File texts are read once and kept, so
// a Checker shows the folder as it was at first reading and is meant for a single run.
class Checker {
public:
    // Component types must be registered before the first load, as the loader is handed this
    // registry to work with. `resources_` points at a system added to `world_`, which is a member
    // and so lives as long as the Checker.
    Checker(const fs::path& content, const LevelCheckLimits& limits) : content_(content), limits_(limits) {
        eng::ComponentRegistry& registry = eng::ComponentRegistry::instance();
        eng::registerEngineComponents(registry);
        game::registerGameComponents(registry);
        resources_ = &world_.addSystem<eng::Resources>(world_, content, registry);
    }

    std::vector<LevelProblem> run() {
        std::vector<std::string> files;
        // Errors are collected here instead of thrown. A missing folder yields no files, and
        // opening the next folder sets `ec` afresh.
        std::error_code ec;
        for (const char* folder : {"prefabs", "levels"})
            for (auto it = fs::recursive_directory_iterator(content_ / folder, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file() && eng::isContentFile(it->path()))
                    files.push_back(fs::relative(it->path(), content_).generic_string());
        // Directory order is unspecified, so sorting keeps the order of the problems the same
        // between runs.
        std::sort(files.begin(), files.end());
        if (std::find(files.begin(), files.end(), kLevelList) == files.end())
            add(kLevelList, "", "the level list is missing");
        for (const std::string& f : files) load(f);
        checkLevelList();
        return problems_;
    }

private:
    // The line comes from the cached text. If the file is missing or empty the line stays 0 and
    // text() of the problem leaves it out.
    void add(const std::string& file, const std::string& pointer, const std::string& message) {
        LevelProblem p{file, 0, pointer, message};
        if (const FileText* t = text(file)) p.line = t->locate(pointer).line;
        problems_.push_back(p);
    }

    // Reads and parses a file on first request and answers from the cache afterwards, including
    // for files that failed. The pointer stays valid while more files are added, because std::map
    // does not move its elements. Null means the file is missing or empty; a file that does not
    // parse still returns its text, with `json` null.
    const FileText* text(const std::string& file) {
        auto it = texts_.find(file);
        if (it == texts_.end()) {
            FileText t;
            t.text = readText(content_ / file);
            if (eng::CompactTree::handles(file)) {
                try {
                    t.compact = eng::CompactTree::read(t.text);
                    t.json = t.compact->document();
                } catch (const eng::CompactTreeError&) {
                    t.json = nullptr;  // the loader reports it
                }
            } else {
                t.json = nlohmann::json::parse(t.text, nullptr, false, true);
                // Replaces the discarded mark with null, so a broken file looks the same whichever
                // format it has.
                if (t.json.is_discarded()) t.json = nullptr;
            }
            it = texts_.emplace(file, std::move(t)).first;
        }
        return it->second.text.empty() ? nullptr : &it->second;
    }

    // Returns the loaded object, or null once the failure is on record.
    eng::GameObject* load(const std::string& file) {
        eng::ContentResult r = resources_->loadTemplate(file);
        if (r) return r.object;
        // Keyed by the file asked for, not the file at fault. A level is loaded by run() and again
        // by checkLevel(), yet its failure is listed once. A broken template can still appear
        // several times: for itself, and for the files that include it, each with its "included
        // by" note.
        if (reported_.insert(file).second) {
            if (r.error) {
                LevelProblem p{r.error->file.empty() ? file : r.error->file, r.error->line, r.error->pointer,
                               r.error->message};
                // An error inside a template the file includes is named there; say who asked.
                if (p.file != file) p.message += " (included by " + file + ")";
                problems_.push_back(p);
            } else {
                add(file, "", "cannot be loaded");
            }
        }
        return nullptr;
    }

    void checkLevelList() {
        eng::GameObject* list = load(kLevelList);
        if (!list) return;
        const FileText* t = text(kLevelList);
        int i = 0;
        for (eng::Transform* child : list->transform().children()) {
            // The count goes up before the `continue` below, so entries without LevelProperties
            // still use up an index. For the third child `at` is "/children/2" and `i` is 3
            // afterwards, hence the `i - 1` further down.
            const std::string at = "/children/" + std::to_string(i++);
            auto* level = child->gameObject().getComponent<game::LevelProperties>();
            if (!level) continue;
            // Fallback for when the file's JSON shows no component of that type; otherwise the
            // loop below replaces it with the real index, so the problem points at the right line.
            std::string fieldAt = at + "/components/0";
            if (t && t->json.is_object()) {
                const auto& comps = t->json["children"][static_cast<std::size_t>(i - 1)].value("components",
                                                                                               nlohmann::json::array());
                for (std::size_t c = 0; c < comps.size(); ++c)
                    if (comps[c].value("type", "") == "LevelProperties") fieldAt = at + "/components/" + std::to_string(c);
            }
            // Without a level file there is nothing to load, so this entry ends here. The two
            // tests after it report and carry on, and the level itself is still checked.
            if (level->Path.empty() || !fs::is_regular_file(content_ / level->Path)) {
                add(kLevelList, fieldAt + "/Path",
                    "level '" + child->gameObject().name + "': no level file at '" + level->Path + "'");
                continue;
            }
            if (!level->EndingPosition)
                add(kLevelList, fieldAt + "/EndingPosition",
                    "level '" + child->gameObject().name + "': no ending position, the customers have nowhere to stand");
            // The ending's file name is built from the enum value's name, so renaming either one
            // without the other makes this test fail.
            const std::string ending = "prefabs/ending/" + nameOf(level->Ending) + ".json";
            if (!fs::is_regular_file(content_ / ending))
                add(kLevelList, fieldAt + "/Ending",
                    "level '" + child->gameObject().name + "': its ending '" + ending + "' is missing");
            checkLevel(level->Path);
        }
    }

    // One touchable pickup. `bounds` has meaning when `hasVolume` is true; pickups without a
    // collider are kept because the loose-cake test needs their type and order, not their size.
    struct Item {
        std::string pointer;  // of the level file node it belongs to
        const game::Pickable_Cup* pickup;
        eng::Bounds bounds;
        bool hasVolume;
    };

    // Pairs each object of the level with the pointer of the file node it comes from:
    // nodes written in the file by name, everything inside a template to its instance.
    void mapNodes(const nlohmann::json& node, eng::GameObject& object, const std::string& pointer,
                  std::map<const eng::GameObject*, std::string>& out) {
        out[&object] = pointer;
        // For a template instance the name search is skipped, so its children take the instance's
        // own pointer.
        const bool instance = node.contains("template");
        const auto children = node.value("children", nlohmann::json::array());
        for (eng::Transform* c : object.transform().children()) {
            // The default is the parent's pointer. A child with no matching node keeps it, and
            // mapAll then passes it to everything beneath, so a problem there is reported at the
            // nearest written node.
            std::string childAt = pointer;
            const nlohmann::json* childNode = nullptr;
            if (!instance)
                for (std::size_t i = 0; i < children.size(); ++i) {
                    const auto& n = children[i];
                    std::string name = n.value("name", "");
                    // An unnamed instance is matched by its template's file name without
                    // extension: "prefabs/Row.json" is looked up as "Row".
                    if (name.empty() && n.contains("template"))
                        name = fs::path(n["template"].get<std::string>()).stem().string();
                    if (name == c->gameObject().name) {
                        childAt = pointer + "/children/" + std::to_string(i);
                        childNode = &n;
                        break;
                    }
                }
            if (childNode)
                mapNodes(*childNode, c->gameObject(), childAt, out);
            else
                mapAll(c->gameObject(), childAt, out);
        }
    }
    void mapAll(eng::GameObject& object, const std::string& pointer, std::map<const eng::GameObject*, std::string>& out) {
        out[&object] = pointer;
        for (eng::Transform* c : object.transform().children()) mapAll(c->gameObject(), pointer, out);
    }

    // Gathers the level's pickups along z and runs three tests on them: volumes off the road,
    // volumes that overlap, and loose cakes without the machines they need. A level that does not
    // load was reported by load() and is skipped.
    void checkLevel(const std::string& file) {
        eng::GameObject* root = load(file);
        if (!root) return;
        const FileText* t = text(file);
        std::map<const eng::GameObject*, std::string> where;
        if (t && t->json.is_object()) mapNodes(t->json, *root, "", where);
        // An object outside the map gets an empty pointer, which stands for the whole file.
        auto pointerOf = [&](const eng::GameObject& o) {
            auto it = where.find(&o);
            return it == where.end() ? std::string() : it->second;
        };
        if (root->getComponentsInChildren<game::FinishLine>(true).empty())
            add(file, "", "the level has no finish line (a FinishLine component)");

        std::vector<Item> items;
        for (game::Pickable_Cup* p : root->getComponentsInChildren<game::Pickable_Cup>(true)) {
            if (p->PickType == PickableCupType::None) continue;  // scenery cakes: nothing to touch
            Item it{pointerOf(p->gameObject()), p, {}, false};
            // The collider the pickup refers to comes first; one on the pickup's own object is the
            // fallback.
            if (const eng::Collider* c = p->colider.get()) {
                it.bounds = c->bounds();
                it.hasVolume = true;
            } else if (auto* c2 = p->gameObject().getComponent<eng::Collider>()) {
                it.bounds = c2->bounds();
                it.hasVolume = true;
            }
            items.push_back(it);
        }
        // Ordered by the near edge in z. Both the early `break` in the overlap search and the
        // search for machines after a cake depend on this order.
        std::sort(items.begin(), items.end(),
                  [](const Item& a, const Item& b) { return a.bounds.min.z < b.bounds.min.z; });
        // With the default limits this is 2.2 + 0.3 = 2.5: the furthest point a cake's trigger can
        // touch when the runner is at the edge.
        const float reach = limits_.roadHalfWidth + limits_.cakeHalfWidth;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& a = items[i];
            if (!a.hasVolume) continue;
            // With a reach of 2.5, a volume at x 2.6..3.4 is off the road, while one at 2.4..3.0
            // can still be touched. An edge at exactly 2.5 counts as off.
            if (a.bounds.min.x >= reach || a.bounds.max.x <= -reach) {
                char msg[160];
                std::snprintf(msg, sizeof msg, "%s volume at x %.2f..%.2f lies off the road (cakes reach |x| < %.2f)",
                              nameOf(a.pickup->PickType).c_str(), a.bounds.min.x, a.bounds.max.x, reach);
                add(file, a.pointer, msg);
            }
            // Starting after `i` compares a pair once, so an overlap is reported once, at the item
            // that begins later.
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item& b = items[j];
                // Later items begin at least as far along, so none of them can reach `a` either.
                // If `a` spans z 10..12, an item starting at 12.5 ends the search.
                if (b.bounds.min.z > a.bounds.max.z) break;
                if (!b.hasVolume || b.pointer == a.pointer) continue;  // parts of one machine
                // Two variants of one slot never show together.
                if (a.pickup->gameObject().transform().parent() == b.pickup->gameObject().transform().parent() &&
                    a.pickup->PickType == b.pickup->PickType)
                    continue;
                // Compares x and z and leaves height out. The comparisons are strict, so volumes
                // that merely share an edge do not overlap.
                const bool overlap = a.bounds.min.x < b.bounds.max.x && b.bounds.min.x < a.bounds.max.x &&
                                     a.bounds.min.z < b.bounds.max.z && b.bounds.min.z < a.bounds.max.z;
                if (overlap)
                    add(file, b.pointer,
                        nameOf(b.pickup->PickType) + " volume overlaps the " +
                            nameOf(a.pickup->PickType) + " volume at " +
                            (a.pointer.empty() ? "/" : a.pointer));
            }
        }
        // A loose cake needs a good fill and then a good bake after it (or a rainbow
        // machine, which gives it a body), or it reaches the customers spoiled.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& cake = items[i];
            if (cake.pickup->PickType != PickableCupType::IncreaseMold || cake.pickup->objType != game::ObjectType::Good)
                continue;
            // Fill and bake must come in that order. Cake, Fill, Bake is ready; Cake, Bake, Fill
            // is not, since the bake came while `filled` was false. A good Rainbow settles it
            // alone, and machines that are not Good are passed over.
            bool filled = false, ready = false;
            for (std::size_t j = i + 1; j < items.size() && !ready; ++j) {
                const Item& next = items[j];
                if (next.pickup->objType != game::ObjectType::Good) continue;
                if (next.pickup->PickType == PickableCupType::Rainbow) ready = true;
                if (next.pickup->PickType == PickableCupType::Fill) filled = true;
                if (filled && next.pickup->PickType == PickableCupType::Bake) ready = true;
            }
            if (!ready)
                add(file, cake.pointer,
                    filled ? "a loose cake that no bake follows after its fill" : "a loose cake that no fill and bake follow");
        }
    }

    fs::path content_;
    LevelCheckLimits limits_;
    eng::World world_;
    eng::Resources* resources_ = nullptr;
    // Keyed by path relative to the content folder with forward slashes, the same form as in the
    // problems.
    std::map<std::string, FileText> texts_;
    std::set<std::string> reported_;
    std::vector<LevelProblem> problems_;
};

}  // namespace

// A fresh Checker for each call means no cached text or reported file carries over. The problems
// hold their own strings, so they outlive the world they were found in.
std::vector<LevelProblem> checkLevels(const fs::path& content, const LevelCheckLimits& limits) {
    Checker checker(content, limits);
    return checker.run();
}

// Reads the list as plain JSON without starting an engine world, so entries count even if their
// level files are missing or broken.
int levelCount(const fs::path& content) {
    // An empty folder would turn the path below into one relative to the working directory.
    if (content.empty()) return 0;
    const std::string text = readText(content / kLevelList);
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    // The order matters: `[]` on a const object needs the key to exist, so `contains` has to be
    // asked first.
    if (j.is_discarded() || !j.is_object() || !j.contains("children") || !j["children"].is_array()) return 0;
    return static_cast<int>(j["children"].size());
}

int runLevelCheck(const std::string& dir, const Options& options) {
    // Works on a copy because a folder given with the command replaces the configured one; an
    // empty `dir` keeps the option's value.
    Options o = options;
    if (!dir.empty()) o.contentDir = dir;
    const fs::path content = GameSession::findContent(o);
    if (content.empty() || !fs::is_directory(content)) {
        std::fprintf(stderr, "sugarline: --check-levels: no content folder at '%s'\n", o.contentDir.c_str());
        // A separate code from the 1 used for problems, so a script can tell a wrong folder from
        // faulty content.
        return 2;
    }
    const std::vector<LevelProblem> problems = checkLevels(content);
    for (const LevelProblem& p : problems) std::printf("%s\n", p.text().c_str());
    // Quiet drops the summary of a run without problems; when there are some, it is printed
    // regardless.
    if (!options.quiet || !problems.empty())
        std::printf("sugarline: %zu problem(s) in %s\n", problems.size(), content.string().c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace app
