#pragma once
// The game as the benchmarks build it: the shipped content, a headless
// session with an in-memory store, and the process-wide game state of any
// earlier session reset first, as a new process would have it.
#include <memory>

#include "app/GameSession.h"
#include "engine/core/PrefsStore.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"

namespace bench {

inline app::Options headlessOptions() {
    app::Options o;
    o.headless = true;
    o.contentDir = SUGARLINE_CONTENT_DIR;
    return o;
}

inline std::unique_ptr<app::GameSession> freshSession(const app::Options& options = headlessOptions()) {
    game::GameData::ResetRunState();
    game::GameManager::ResetStatics();
    game::FixedTouchField::ResetStatics();
    return std::make_unique<app::GameSession>(options, SUGARLINE_CONTENT_DIR, std::make_unique<eng::MemoryPrefs>());
}

}  // namespace bench
