#pragma once
// Keeps the started routines of a World and resumes them in the post-update
// slot. A routine stopped while it runs is only marked; its frame is freed once
// it has suspended again, because a running coroutine cannot be destroyed.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAllOf(const Component& owner);
    void resumeDue();  // the post-update slot
    std::size_t count() const;

private:
    static bool due(const RoutineRoot& root, const World& world);
    void finish(RoutineRoot& root);
    void sweep();

    World& world_;
    std::vector<std::shared_ptr<RoutineRoot>> roots_;  // in start order
    std::uint64_t nextId_ = 1;
};

}  // namespace eng
