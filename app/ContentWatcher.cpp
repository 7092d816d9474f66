/*
 * Polls the content folder from the frame loop and compares each file's time and size with the
 * previous look. Changed files are loaded in a temporary world, so a bad edit shows up without
 * touching the running one. Success only sets a pending flag; the next scene build consumes it by
 * freeing unused templates. Both outcomes end in a notice, whose label and plate are built once
 * and then reused.
 */
#include "app/ContentWatcher.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace fs = std::filesystem;

// The first scan is the baseline, so files already there at start are not reported as changed.
ContentWatcher::ContentWatcher(fs::path contentRoot) : root_(std::move(contentRoot)) { known_ = scan(); }

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::scan() const {
    std::map<std::string, Stamp> out;
    std::error_code ec;
    // The error_code overloads report failures without throwing: a folder that cannot be opened
    // gives an empty map, and a failed step ends the walk. A successful increment clears the code
    // again, so an entry that could not be queried is just skipped.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || !eng::isContentFile(it->path())) continue;
        Stamp s;
        s.time = it->last_write_time(ec);
        s.size = it->file_size(ec);
        // Keys are relative to the root with forward slashes, the form in which tryLoad hands them
        // to the resources.
        out[fs::relative(it->path(), root_, ec).generic_string()] = s;
    }
    return out;
}

std::vector<std::string> ContentWatcher::changedFiles() {
    std::map<std::string, Stamp> now = scan();
    std::vector<std::string> changed;
    for (const auto& [file, stamp] : now) {
        auto it = known_.find(file);
        // A file not seen before counts as changed, and so does one whose time moved backwards.
        if (it == known_.end() || !(it->second == stamp)) changed.push_back(file);
    }
    // The new stamps are kept whether or not the files load later, so one edit is reported once;
    // broken_ is what brings failed files back.
    known_ = std::move(now);
    return changed;
}

std::string ContentWatcher::tryLoad(const std::vector<std::string>& files) {
    eng::World& current = eng::World::current();
    std::string error;
    {
        // The inner scope destroys this world before the game's own world is made current again
        // below.
        eng::World side;  // made current while it lives
        auto& resources = side.addSystem<eng::Resources>(side, root_, eng::ComponentRegistry::instance());
        for (const std::string& file : files) {
            // The material library is a table, not a template; the game reads it once.
            if (file == "materials.json") continue;
            eng::ContentResult r = resources.loadTemplate(file);
            if (!r) {
                error = r.error ? r.error->text() : file + ": cannot be loaded";
                // The name stays in the set until a later attempt loads the file, so beginFrame
                // tries it again along with the next change.
                broken_.insert(file);
                break;
            }
            broken_.erase(file);
        }
    }
    current.makeCurrent();
    return error;
}

void ContentWatcher::beginFrame(eng::World& world) {
    const double now = world.time().unscaledTime;
    // Hiding comes before the early return, so the notice is checked every frame and not only when
    // the folder is looked at.
    if (plate_ && now >= noticeUntil_) plate_->setActive(false);
    if (now < nextLook_) return;
    nextLook_ = now + kLookEverySeconds;
    std::vector<std::string> changed = changedFiles();
    if (changed.empty()) return;
    // A file still broken from an earlier edit would load on the next restart too.
    for (const std::string& file : std::set<std::string>(broken_))
        if (std::find(changed.begin(), changed.end(), file) == changed.end()) changed.push_back(file);
    // Counted after the broken files were added: one fresh edit plus one file still broken reads
    // "2 files".
    const std::string what = changed.size() == 1 ? changed.front() : std::to_string(changed.size()) + " files";
    const std::string error = tryLoad(changed);
    if (!error.empty()) {
        show(world, "content not reloaded, the level keeps what it had: " + error);
        return;
    }
    reloadPending_ = true;
    show(world, what + " changed: the level reloads it at the next restart");
}

void ContentWatcher::beforeSceneBuild(eng::World& world) {
    if (!reloadPending_) return;
    // Cleared first, so one accepted change frees templates for one scene build; later restarts
    // return early until another change is accepted.
    reloadPending_ = false;
    // The old scene is gone: only what outlives scene loads still holds templates.
    const std::size_t freed = eng::Resources::of(world).unloadUnused();
    eng::log::info("content reloaded: " + std::to_string(freed) + " templates read again");
}

void ContentWatcher::show(eng::World& world, const std::string& line) {
    eng::log::info(line);
    notice_ = line;
    // Each notice restarts the clock, so a new line replaces the old one and gets its full time.
    noticeUntil_ = world.time().unscaledTime + kNoticeSeconds;
    if (!label_ || !plate_) {
        eng::GameObject& root = world.createObject("ContentNotice");
        // Keeps the canvas across level restarts, so a notice can span the reload it announces.
        world.dontDestroyOnLoad(root);
        root.addComponent<eng::RectTransform>();
        root.addComponent<eng::Canvas>().sortingOrder = 900;  // over the game, under nothing that matters
        eng::GameObject& plate = world.createObject("Plate", &root.transform());
        auto& rect = plate.addComponent<eng::RectTransform>();
        rect.setAnchors({0, 1}, {1, 1});
        rect.setPivot({0.5f, 1});
        // Stretched over the top edge with 20 units free on each side, 110 high and 20 below the
        // top.
        rect.setSizeDelta({-40, 110});
        rect.setAnchoredPosition({0, -20});
        auto& back = plate.addComponent<eng::Image>();
        back.sprite = "rounded";
        back.type = eng::ImageType::Sliced;
        back.color = eng::Color(0.1f, 0.08f, 0.14f, 0.85f);
        back.raycastTarget = false;
        eng::GameObject& text = world.createObject("Text", &plate.transform());
        auto& textRect = text.addComponent<eng::RectTransform>();
        textRect.setAnchors({0, 0}, {1, 1});
        textRect.setSizeDelta({-40, -10});
        auto& t = text.addComponent<eng::Text>();
        t.fontSize = 30;
        t.color = eng::Color::white();
        t.raycastTarget = false;
        label_ = &t;
        plate_ = &plate;
    }
    label_->text = line;
    plate_->setActive(true);
}

}  // namespace app
