#pragma once
// A list of listeners without arguments, such as a button's onClick. Each
// listener gets an id to remove it by. Invoking calls the listeners present
// when it began, in the order they were added; changes made by a listener
// take effect from the next invoke. Listeners are wiring made at run time and
// belong to their object: a copy (a cloned button) starts with none.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class UiEvent {
public:
    using Listener = std::function<void()>;
    using ListenerId = int;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    ListenerId addListener(Listener fn);
    bool removeListener(ListenerId id);  // false when no listener has that id
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void invoke();

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace eng
