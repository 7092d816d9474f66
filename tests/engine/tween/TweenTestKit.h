#pragma once
// Small helpers shared by the tween tests: a float driven without any World,
// a recorder for callbacks, and a log capture.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

// A float tweened through the system directly, with no target.
inline eng::Tween floatTween(eng::TweenSystem& tweens, float& value, float end, float duration) {
    return eng::tween::to<float>(
        tweens, nullptr, [&value] { return value; }, [&value](const float& v) { value = v; }, end, duration);
}

// Records every callback of the tweens it is attached to, in order.
struct CallbackLog {
    std::vector<std::string> calls;
    eng::Tween& attach(eng::Tween& t, const std::string& id = "") {
        const std::string p = id.empty() ? "" : id + ".";
        t.onStart([this, p] { calls.push_back(p + "start"); })
            .onUpdate([this, p] { calls.push_back(p + "update"); })
            .onStepComplete([this, p] { calls.push_back(p + "step"); })
            .onComplete([this, p] { calls.push_back(p + "complete"); });
        return t;
    }
    std::vector<std::string> take() {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }
};

// Captures log lines for the lifetime of the object.
struct LogCapture {
    std::vector<std::string> lines;
    eng::log::Sink previous;
    LogCapture() {
        previous = eng::log::setSink([this](eng::log::Level, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { eng::log::setSink(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace tweentest
