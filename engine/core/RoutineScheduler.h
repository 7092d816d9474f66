#pragma once
// Keeps the started routines of a World and resumes them in the post-update
// slot. Every routine that is due in a frame resumes in that slot, in the order
// the routines were started, whatever they waited for; one started during the
// slot waits for its first resume until the next frame.
//
// A frame looks only at routines that may be due: one waiting for time sits in a
// heap by deadline (game time and real time apart) and is taken out when its
// deadline comes; one waiting for the next frame or for a condition is in the
// list polled each frame, where it stays while it keeps waiting that way. An index by owner finds a component's routines without
// looking at anyone else's. A routine stopped while it runs is only marked; its
// frame is freed once it has suspended again, because a running coroutine cannot
// be destroyed.
#include <cstdint>
#include <memory>
#include <unordered_map>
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
    std::size_t count() const;  // running routines; looks at every one

private:
    using RootPtr = std::shared_ptr<RoutineRoot>;
    struct Deadline {
        double target;  // the wait's target on its clock
        RootPtr root;
    };
    struct Waiting {
        std::uint64_t id;  // the root's, so that ordering does not touch the root
        RootPtr root;
    };
    enum Clock { Scaled, Unscaled };

    static bool due(const RoutineRoot& root, const World& world);
    void run(RoutineRoot& root);  // the caller keeps it alive
    void file(RootPtr root);      // a routine just suspended: under what it waits for
    void fileDeadline(RootPtr root);
    void takeDue(Clock clock, double now);
    void gatherExtras();
    void finish(RoutineRoot& root);
    void release(RoutineRoot& root);
    void dropEndedDeadlines();

    World& world_;
    std::unordered_map<const Component*, std::vector<RootPtr>> byOwner_;  // a root's place: ownerSlot
    std::vector<Deadline> deadlines_[2];  // min-heaps by target, one per Clock
    std::size_t endedInDeadlines_ = 0;    // heap entries of routines that ended before their deadline
    // Polled each pass where they stand, in start order; those that ended or now
    // wait for time leave at the end of the pass.
    std::vector<Waiting> polled_;
    std::vector<Waiting> arrivals_;  // filed for polling since the last pass
    bool arrivalsInOrder_ = true;    // arrivals_ is in start order
    // Scratch of a pass, kept for their capacity.
    std::vector<Waiting> extras_;    // arrivals and routines whose deadline came, in start order
    std::vector<Waiting> joining_;   // extras left waiting for polling, in start order
    std::vector<Waiting> timed_;     // whose deadline came
    std::vector<Deadline> notYet_;   // deadline came, but the wait began this frame
    std::uint64_t nextId_ = 1;       // ids go up with the start order
};

}  // namespace eng
