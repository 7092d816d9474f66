#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace eng {

// --- Coroutine plumbing ---

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.root && p.continuation && !p.root->failed) {
        p.root->leaf = p.continuation;
        return p.continuation;
    }
    if (p.root) p.root->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log::error("a timed sequence ended with an exception: " + what);
    if (root) root->failed = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineRoot* root = parent.promise().root;
    child.promise().root = root;
    child.promise().continuation = parent;
    if (root) root->leaf = child;
    return child;
}

bool RoutineHandle::running() const {
    auto r = root_.lock();
    return r && !r->finished && !r->stopped;
}

// --- Waits ---

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineRoot* root = h.promise().root;
    if (!root) return;
    root->leaf = h;
    RoutineWait w = std::move(wait);
    const Time& t = root->owner->world().time();
    w.frame = t.frameCount;
    if (w.kind == RoutineWait::Kind::Seconds) w.target = t.time + amount;
    if (w.kind == RoutineWait::Kind::SecondsUnscaled) w.target = t.unscaledTime + amount;
    root->wait = std::move(w);
}

WaitAwaiter nextFrame() {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Frame;
    return a;
}

WaitAwaiter seconds(double s) {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Seconds;
    a.amount = s;
    return a;
}

WaitAwaiter secondsUnscaled(double s) {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::SecondsUnscaled;
    a.amount = s;
    return a;
}

WaitAwaiter until(std::function<bool()> condition) {
    WaitAwaiter a;
    // A condition that already holds lets the routine go on without waiting.
    a.ready = condition && condition();
    a.wait.kind = RoutineWait::Kind::Until;
    a.wait.condition = std::move(condition);
    return a;
}

WaitAwaiter whileTrue(std::function<bool()> condition) {
    auto negated = [c = std::move(condition)] { return !c || !c(); };
    return until(std::move(negated));
}

// --- Scheduler ---

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : roots_)
        if (r->top) {
            r->top.destroy();
            r->top = {};
        }
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto root = std::make_shared<RoutineRoot>();
    root->owner = &owner;
    root->id = nextId_++;
    root->top = routine.release();
    root->top.promise().root = root.get();
    root->leaf = root->top;
    roots_.push_back(root);
    // Runs at once up to its first wait, inside the start call.
    root->running = true;
    root->leaf.resume();
    root->running = false;
    if (root->finished || root->stopped) finish(*root);
    return RoutineHandle(root);
}

void RoutineScheduler::finish(RoutineRoot& root) {
    root.stopped = root.stopped || !root.finished;
    if (root.running) return;  // freed once it suspends
    if (root.top) {
        root.top.destroy();
        root.top = {};
    }
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (auto r = handle.root().lock()) {
        r->stopped = true;
        finish(*r);
    }
}

void RoutineScheduler::stopAllOf(const Component& owner) {
    for (auto& r : roots_)
        if (r->owner == &owner && r->top) {
            r->stopped = true;
            finish(*r);
        }
}

bool RoutineScheduler::due(const RoutineRoot& root, const World& world) {
    const Time& t = world.time();
    const RoutineWait& w = root.wait;
    if (t.frameCount <= w.frame) return false;  // never in the frame the wait began
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frame: return true;
        case RoutineWait::Kind::Seconds: return t.time + kTimeEpsilon >= w.target;
        case RoutineWait::Kind::SecondsUnscaled: return t.unscaledTime + kTimeEpsilon >= w.target;
        case RoutineWait::Kind::Until: return !w.condition || w.condition();
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    // Routines started during this pass wait for their own first resume next frame.
    const std::size_t n = roots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineRoot> root = roots_[i];
        if (!root->top || root->finished || root->stopped) continue;
        if (!due(*root, world_)) continue;
        root->running = true;
        root->leaf.resume();
        root->running = false;
        if (root->finished || root->stopped) finish(*root);
    }
    sweep();
}

void RoutineScheduler::sweep() {
    std::erase_if(roots_, [](const std::shared_ptr<RoutineRoot>& r) {
        if (r->running) return false;
        if (r->top && (r->finished || r->stopped)) {
            r->top.destroy();
            r->top = {};
        }
        return !r->top;
    });
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (auto& r : roots_)
        if (r->top && !r->finished && !r->stopped) ++n;
    return n;
}

}  // namespace eng
