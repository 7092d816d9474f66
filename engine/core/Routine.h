#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   eng::Routine Door::open() {
//       co_await eng::seconds(0.5f);       // scaled game time; 0 lasts until the next frame
//       co_await eng::nextFrame();
//       co_await eng::until([&] { return ready; });  // already true: no wait
//       co_await slide();                  // nested routine; resumes when it ends
//   }
//   startRoutine(open());                  // runs at once up to the first wait
//
// A routine resumes in the post-update slot of the frame. It ends with its
// component, when the component's object is deactivated, and on scene loads;
// disabling the component alone does not end it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Component;
struct RoutineRoot;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRoot* root = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this nested one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine runs it nested: the awaiting routine resumes when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return {h_}; }
    NestedAwaiter operator co_await() && noexcept { return {h_}; }

private:
    Handle h_;
};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, SecondsUnscaled, Until } kind = Kind::None;
    std::uint64_t frame = 0;  // frame in which the wait began: never resumes in that frame
    double target = 0;        // game time (scaled or unscaled) to reach
    std::function<bool()> condition;
};

struct RoutineRoot {
    Routine::Handle top;
    std::coroutine_handle<> leaf;  // innermost running nested routine
    RoutineWait wait;
    Component* owner = nullptr;
    std::uint64_t id = 0;          // goes up with the start order
    std::size_t ownerSlot = 0;     // place in the scheduler's list of the owner's routines
    bool inDeadlines = false;      // has an entry in a scheduler's deadline heap
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool failed = false;
};

// Identifies one started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRoot> r) : root_(std::move(r)) {}
    bool running() const;
    std::weak_ptr<RoutineRoot> root() const { return root_; }

private:
    std::weak_ptr<RoutineRoot> root_;
};

struct WaitAwaiter {
    RoutineWait wait;  // kind and amount; the frame and target are filled in on suspend
    double amount = 0;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter seconds(double s);          // scaled game time
WaitAwaiter secondsUnscaled(double s);  // real time, ignores the time scale
WaitAwaiter until(std::function<bool()> condition);
WaitAwaiter whileTrue(std::function<bool()> condition);  // waits while the condition holds

}  // namespace eng
