#include "engine/ui/UiEvent.h"

#include <algorithm>

namespace eng {

UiEvent::ListenerId UiEvent::addListener(Listener fn) {
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

bool UiEvent::removeListener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void UiEvent::invoke() {
    // A snapshot: listeners may add or remove listeners while they run.
    const auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot)
        if (fn) fn();
}

}  // namespace eng
