#pragma once
// Hot reload for level designers, in the window: the content folder's JSON files
// are looked at once a second. When one changes, the changed files are loaded on
// the side first. If they all load, the next restart of the level (any reload of
// the game scene) reads the templates afresh from the folder; if one is broken,
// the game keeps what it has and shows the error instead. Either way one line on
// screen (and in the log) says what happened.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng {
class Text;
}

namespace app {

class ContentWatcher : public eng::WorldSystem {
public:
    static constexpr float kLookEverySeconds = 1;   // unscaled time between two looks at the folder
    static constexpr float kNoticeSeconds = 6;      // how long a notice stays on screen

    explicit ContentWatcher(std::filesystem::path contentRoot);

    void beginFrame(eng::World& world) override;
    // Called by the game scene's builder once the old scene is gone and before the
    // new one is built: frees the templates of changed files so they load again.
    void beforeSceneBuild(eng::World& world);

    // Looks at the folder now; the files whose time or size changed since the last look.
    std::vector<std::string> changedFiles();
    bool reloadPending() const { return reloadPending_; }
    const std::string& notice() const { return notice_; }

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> scan() const;
    // Each changed file loaded in a world of its own; the first error, or empty.
    std::string tryLoad(const std::vector<std::string>& files);
    void show(eng::World& world, const std::string& line);

    std::filesystem::path root_;
    std::map<std::string, Stamp> known_;
    std::set<std::string> broken_;  // files whose last edit did not load
    double nextLook_ = 0;
    bool reloadPending_ = false;
    std::string notice_;
    double noticeUntil_ = 0;
    eng::Ref<eng::Text> label_;       // on a canvas of its own that outlives scene loads
    eng::Ref<eng::GameObject> plate_;  // the label's backing, shown and hidden with it
};

}  // namespace app
