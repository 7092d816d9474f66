#pragma once
// Delayed calls by name on scaled game time. Due calls run in the post-update
// slot ordered by due time, then by registration. They survive disabling and
// deactivation of their component and die with it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;
class World;

class InvokeScheduler {
public:
    explicit InvokeScheduler(World& world) : world_(world) {}

    void add(Component& owner, const std::string& name, float delay, float rate, std::function<void()> fn);
    void cancel(const Component& owner, const std::string& name);
    void cancelAll(const Component& owner);
    bool pending(const Component& owner, const std::string& name) const;
    // Post-update slot. `onlyEarly` runs just the calls registered outside a
    // frame (scene set-up), which are due before the first update.
    void runDue(bool onlyEarly = false);
    std::size_t count() const { return calls_.size(); }

private:
    struct Call {
        Component* owner;
        std::string name;
        double due;
        float rate;  // < 0: once
        std::uint64_t seq;
        std::uint64_t frame;  // registered in this frame: never runs in it
        bool early;
        bool cancelled = false;
        std::function<void()> fn;
    };
    World& world_;
    std::vector<Call> calls_;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace eng
