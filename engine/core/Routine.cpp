#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <iterator>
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

namespace {

// std::push_heap keeps the greatest on top; this puts the earliest deadline there.
// Function objects rather than functions, so that the heap and sort code inline them.
constexpr auto later = [](const auto& a, const auto& b) { return a.target > b.target; };
constexpr auto startedEarlier = [](const auto& a, const auto& b) { return a.id < b.id; };

bool ended(const RoutineRoot& r) { return !r.top || r.finished || r.stopped; }

bool timed(const RoutineWait& w) {
    return w.kind == RoutineWait::Kind::Seconds || w.kind == RoutineWait::Kind::SecondsUnscaled;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& [owner, roots] : byOwner_)
        for (auto& r : roots)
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
    std::vector<RootPtr>& mine = byOwner_[&owner];
    root->ownerSlot = mine.size();
    mine.push_back(root);
    // Runs at once up to its first wait, inside the start call.
    run(*root);
    if (!ended(*root)) file(root);
    return RoutineHandle(root);
}

void RoutineScheduler::run(RoutineRoot& root) {
    root.running = true;
    root.leaf.resume();
    root.running = false;
    if (root.finished || root.stopped) finish(root);
}

void RoutineScheduler::file(RootPtr root) {
    if (timed(root->wait)) {
        fileDeadline(std::move(root));
        return;
    }
    const std::uint64_t id = root->id;
    if (!arrivals_.empty() && arrivals_.back().id > id) arrivalsInOrder_ = false;
    arrivals_.push_back({id, std::move(root)});
}

void RoutineScheduler::fileDeadline(RootPtr root) {
    auto& heap = deadlines_[root->wait.kind == RoutineWait::Kind::Seconds ? Scaled : Unscaled];
    root->inDeadlines = true;
    const double target = root->wait.target;
    heap.push_back({target, std::move(root)});
    std::push_heap(heap.begin(), heap.end(), later);
}

void RoutineScheduler::finish(RoutineRoot& root) {
    root.stopped = root.stopped || !root.finished;
    if (root.running) return;  // freed once it suspends
    release(root);
}

// Frees the frame and forgets the routine; the caller holds a pointer to it.
void RoutineScheduler::release(RoutineRoot& root) {
    if (!root.top) return;
    auto it = byOwner_.find(root.owner);
    std::vector<RootPtr>& mine = it->second;
    if (root.ownerSlot + 1 != mine.size()) {
        mine[root.ownerSlot] = std::move(mine.back());
        mine[root.ownerSlot]->ownerSlot = root.ownerSlot;
    }
    mine.pop_back();
    if (mine.empty()) byOwner_.erase(it);
    if (root.inDeadlines) ++endedInDeadlines_;
    // Last: the frame's locals may start or stop routines as they go.
    Routine::Handle top = root.top;
    root.top = {};
    top.destroy();
    if (endedInDeadlines_ > 256 && 2 * endedInDeadlines_ > deadlines_[Scaled].size() + deadlines_[Unscaled].size())
        dropEndedDeadlines();
}

void RoutineScheduler::dropEndedDeadlines() {
    for (auto& heap : deadlines_) {
        std::erase_if(heap, [](const Deadline& d) {
            if (!ended(*d.root)) return false;
            d.root->inDeadlines = false;
            return true;
        });
        std::make_heap(heap.begin(), heap.end(), later);
    }
    endedInDeadlines_ = 0;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (auto r = handle.root().lock()) {
        r->stopped = true;
        finish(*r);
    }
}

void RoutineScheduler::stopAllOf(const Component& owner) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    // A copy: each one leaves the list as it is freed.
    const std::vector<RootPtr> mine = it->second;
    for (const RootPtr& r : mine)
        if (r->top) {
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

// Moves the routines whose deadline on `clock` has come (`now`, with the
// margin, as in due()) from the heap to timed_. One whose wait began in this
// frame goes back: it is due at the next pass at the earliest.
void RoutineScheduler::takeDue(Clock clock, double now) {
    auto& heap = deadlines_[clock];
    const std::uint64_t frame = world_.time().frameCount;
    while (!heap.empty() && now + kTimeEpsilon >= heap.front().target) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Deadline d = std::move(heap.back());
        heap.pop_back();
        d.root->inDeadlines = false;
        if (ended(*d.root)) --endedInDeadlines_;
        else if (frame <= d.root->wait.frame) notYet_.push_back(std::move(d));
        else timed_.push_back({d.root->id, std::move(d.root)});
    }
    for (Deadline& d : notYet_) fileDeadline(std::move(d.root));
    notYet_.clear();
}

// The candidates of a pass besides polled_, into extras_ in start order: the
// routines filed for polling since the last pass and those whose deadline came.
void RoutineScheduler::gatherExtras() {
    if (!arrivalsInOrder_) std::sort(arrivals_.begin(), arrivals_.end(), startedEarlier);
    arrivalsInOrder_ = true;
    takeDue(Scaled, world_.time().time);
    takeDue(Unscaled, world_.time().unscaledTime);
    std::sort(timed_.begin(), timed_.end(), startedEarlier);
    std::merge(std::make_move_iterator(arrivals_.begin()), std::make_move_iterator(arrivals_.end()),
               std::make_move_iterator(timed_.begin()), std::make_move_iterator(timed_.end()),
               std::back_inserter(extras_), startedEarlier);
    arrivals_.clear();
    timed_.clear();
}

void RoutineScheduler::resumeDue() {
    // Routines started during this pass are filed for later passes: neither
    // polled_ nor extras_ grows while it runs.
    gatherExtras();
    bool leaving = false;  // polled_ holds routines that ended or now wait for time
    std::size_t p = 0, e = 0;
    while (p < polled_.size() || e < extras_.size()) {
        const bool fromPolled = e == extras_.size() || (p < polled_.size() && polled_[p].id < extras_[e].id);
        Waiting& w = fromPolled ? polled_[p++] : extras_[e++];
        RoutineRoot& r = *w.root;
        // Tested at its turn: an earlier routine of this pass may have made a
        // condition true, or stopped this one.
        if (!ended(r) && due(r, world_)) run(r);
        if (ended(r)) {
            leaving = leaving || fromPolled;
        } else if (timed(r.wait)) {
            leaving = leaving || fromPolled;
            fileDeadline(fromPolled ? w.root : std::move(w.root));
        } else if (!fromPolled) {
            joining_.push_back(std::move(w));
        }
    }
    extras_.clear();
    if (leaving) std::erase_if(polled_, [](const Waiting& w) { return ended(*w.root) || timed(w.root->wait); });
    if (!joining_.empty()) {
        const auto middle = static_cast<std::ptrdiff_t>(polled_.size());
        polled_.insert(polled_.end(), std::make_move_iterator(joining_.begin()),
                       std::make_move_iterator(joining_.end()));
        std::inplace_merge(polled_.begin(), polled_.begin() + middle, polled_.end(), startedEarlier);
        joining_.clear();
    }
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (auto& [owner, roots] : byOwner_)
        for (auto& r : roots)
            if (!ended(*r)) ++n;
    return n;
}

}  // namespace eng
