#pragma once
// Helpers for tests that play the shipped game: a fresh data folder, a session
// on the shipped content and scene, the bot at the controls, and a way to run
// until something a player would see happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"
#include "game/flow/ContentProblems.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"

namespace apptest {

namespace fs = std::filesystem;

// A data folder of its own, removed afterwards.
struct TempData {
    fs::path dir;
    explicit TempData(const std::string& name)
        : dir(fs::temp_directory_path() / ("sugarline-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
    }
    ~TempData() { fs::remove_all(dir); }
};

// A copy of the shipped content folder under the temporary folder, for a test to edit.
inline fs::path copyOfShippedContent(const TempData& temp) {
    const fs::path content = temp.dir / "content";
    fs::create_directories(temp.dir);
    fs::copy(SUGARLINE_CONTENT_DIR, content, fs::copy_options::recursive);
    return content;
}

inline app::Options botOptions(const fs::path& dataDir, std::uint64_t seed = 1) {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.seed = seed;
    o.dataDir = dataDir.string();
    o.contentDir = SUGARLINE_CONTENT_DIR;
    return o;
}

// What a process starts with: no statics left over from an earlier session.
inline void resetProcessState() {
    game::GameData::ResetRunState();
    game::GameManager::ResetStatics();
    game::FixedTouchField::ResetStatics();
    game::ContentProblems::clear();
}

// Steps 1/60 s frames until `done` holds or `limitSeconds` of game time pass; false on the limit.
inline bool runUntil(eng::World& world, const std::function<bool()>& done, double limitSeconds) {
    const double end = world.time().unscaledTime + limitSeconds;
    while (!done()) {
        if (world.time().unscaledTime >= end || world.quitRequested()) return false;
        world.step(1.0f / 60);
    }
    return true;
}

// The analytics events so far, a progression event as "progression:<status>".
inline std::vector<std::string> eventNames(app::GameSession& s) {
    std::vector<std::string> names;
    for (const auto& e : s.platform().analytics().events())
        names.push_back(e.name == "progression" ? "progression:" + e.params["status"].get<std::string>() : e.name);
    return names;
}

}  // namespace apptest
