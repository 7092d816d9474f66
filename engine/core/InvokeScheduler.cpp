/*
 * Holds all delayed calls in one list and runs the due ones on request. Cancelling only marks an
 * entry, and runDue erases marked entries after its callbacks have finished.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

void InvokeScheduler::add(Component& owner, const std::string& name, float delay, float rate,
                          std::function<void()> fn) {
    const Time& t = world_.time();
    // Calls added while the World is Idle or at EndOfFrame are early: they skip the wait for a
    // later frame.
    const bool early = world_.phase() == World::Phase::Idle || world_.phase() == World::Phase::EndOfFrame;
    calls_.push_back(Call{&owner, name, t.time + std::max(0.0f, delay), rate, nextSeq_++, t.frameCount, early,
                          false, std::move(fn)});
}

void InvokeScheduler::cancel(const Component& owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == &owner && c.name == name) c.cancelled = true;
}

void InvokeScheduler::cancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
}

bool InvokeScheduler::pending(const Component& owner, const std::string& name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner == &owner && c.name == name) return true;
    return false;
}

void InvokeScheduler::runDue(bool onlyEarly) {
    const Time& t = world_.time();
    struct DueRef {
        double due;
        std::uint64_t seq;
    };
    std::vector<DueRef> due;
    for (auto& c : calls_) {
        if (c.cancelled || t.time + kTimeEpsilon < c.due) continue;
        // A normal call added in frame 7 is skipped until frame 8, even with zero delay.
        if (onlyEarly ? !c.early : (c.frame >= t.frameCount && !c.early)) continue;
        due.push_back({c.due, c.seq});
    }
    std::sort(due.begin(), due.end(), [](const DueRef& a, const DueRef& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const DueRef& d : due) {
        // Look the call up again: an earlier call may have cancelled it or added more.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == d.seq; });
        if (it == calls_.end() || it->cancelled) continue;
        // Copied because the callback may add calls, which can reallocate calls_ and invalidate
        // the iterator. The entry is also updated before running, so a one-shot call no longer
        // counts as pending inside its own callback.
        std::function<void()> fn = it->fn;
        if (it->rate < 0) {
            it->cancelled = true;
        } else {
            // Counts from the old due time, so repeats do not drift: due 2.0 at rate 0.5 becomes
            // 2.5 even if run at 2.1. A late call catches up by one run per pass.
            it->due += std::max(it->rate, 1e-4f);
            it->frame = t.frameCount;
            it->early = false;
        }
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    // Only the first start point after set-up counts as "before the first update".
    if (onlyEarly)
        for (auto& c : calls_) c.early = false;
}

}  // namespace eng
