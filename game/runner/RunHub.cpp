#include "game/runner/RunHub.h"

#include <algorithm>

#include "engine/core/World.h"

namespace game {

// --- OnChange ---

RunHub::OnChange::Id RunHub::OnChange::add(Handler handler) {
    const Id id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

bool RunHub::OnChange::remove(Id id) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
}

void RunHub::OnChange::invoke() {
    // A handler may add or remove handlers: run the list as it was when this began.
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot)
        if (handler) handler();
}

// --- The scene's hub ---

RunHub* RunHub::Instance() {
    if (!instance && eng::World::hasCurrent()) instance = eng::World::current().findObjectOfType<RunHub>(true);
    return instance.get();
}

void RunHub::ResetInstance() { instance = nullptr; }

}  // namespace game
