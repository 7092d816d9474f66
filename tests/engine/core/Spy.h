/*
 * Spies given the same CallLog append "id.callback" strings to it, so one list shows the order
 * across several objects. A Spy only points at its log, which must outlive it because onDestroy
 * still writes there.
 */
#pragma once
// A component that records every lifecycle callback it receives, so tests can
// compare the whole sequence at once.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace test {

struct CallLog {
    std::vector<std::string> calls;
    void add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
    std::vector<std::string> take() {
        auto out = std::move(calls);
        // A moved-from vector has no guaranteed content; clearing it makes the next take() start
        // from empty.
        calls.clear();
        return out;
    }
};

class Spy : public eng::ComponentOf<Spy> {
public:
    Spy() = default;
    Spy(CallLog& log, std::string id) : log_(&log), id_(std::move(id)) {}

    void awake() override { record("awake"); }
    void onEnable() override { record("onEnable"); }
    void start() override { record("start"); }
    void fixedUpdate() override { record("fixedUpdate"); }
    void update() override {
        record("update");
        // The hook runs after "update" is logged, so whatever it triggers appears later in the
        // log.
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { record("lateUpdate"); }
    void onDisable() override { record("onDisable"); }
    void onDestroy() override { record("onDestroy"); }

    std::function<void(Spy&)> onUpdate;
    bool logFrameHooks = true;

private:
    void record(const char* what) {
        // A default-constructed Spy has no log and records nothing.
        if (!log_) return;
        const std::string w = what;
        if (!logFrameHooks && (w == "update" || w == "fixedUpdate" || w == "lateUpdate")) return;
        log_->add(id_, what);
    }
    CallLog* log_ = nullptr;
    std::string id_;
};

}  // namespace test
