#pragma once
// The physics step: moves bodies, rests falling bodies on solid colliders and
// reports trigger enters. Get it with `world.requireSystem<Physics>()`; colliders
// and bodies register themselves with it.
//
// Trigger enters must
// - fire once when two colliders start to overlap, in the fixed step, after that
//   step's fixed updates and movement; an overlap that starts and ends between two
//   steps is missed;
// - need at least one trigger of the two and at least one Rigidbody (kinematic
//   counts). A collider's body is the nearest enabled Rigidbody on its object or
//   an ancestor, so child colliders of a body form one compound body; two
//   colliders of the same body never report each other;
// - go to every awoken component of BOTH colliders' objects, disabled components
//   included, while that object is active in the hierarchy. Only the colliders'
//   own objects are told, not the object carrying a compound body's Rigidbody;
// - be buffered during the step and delivered after it, ordered by the pair's two
//   colliders in the order they came into play (each pair's earlier collider's
//   object hears first). An enter whose collider was switched off by an earlier
//   callback of the same step is dropped, so a one-shot trigger fires once;
// - fire again for a pair that separated and met again, and for a collider that
//   was switched off and on while overlapping.
// Disabled colliders and colliders of inactive objects take no part.
//
// Moving colliders (those with a body) are read from their transforms at every
// step; a read redoes only what changed since the last one and gives the same
// bits as a fresh one (ShapeCache.h). Static colliders (no body above them) are
// kept sorted along z and re-read only when they come into play and while a
// moving collider is within `Settings::staticWatchDistance` along z of them. So a static trigger that game
// code slides near the runner (a coin pulled in by the magnet) is followed; one
// moved while no mover is that close keeps its old place until a mover comes near
// the old place, or until `syncTransforms()`. Making a static collider the child
// of a body, or changing its fields, is noticed the same way.
//
// Bodies: gravity and velocity move a non-kinematic body, frozen axes stay put.
// A body moving down whose solid collider would sink into the top of another solid
// collider (world bounds overlapping in x and z) stops on that top and its
// vertical velocity becomes 0; there is no other collision response.
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PairSet.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/StaticSweep.h"
#include "engine/physics/WorldShape.h"

namespace eng {

class Collider;
class Rigidbody;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};    // world
    Vec3 normal{0};   // surface normal at the point
    float distance = 0;
};

class Physics final : public WorldSystem {
public:
    struct Settings {
        Vec3 gravity{0, -9.81f, 0};       // m/s²
        float staticWatchDistance = 10;   // = 10 m along z, see the header comment
        float longStaticLength = 64;      // = 64 m; statics longer along z are checked against every mover
        float restTolerance = 0.01f;      // = 1 cm a body may already sink into a top and still rest on it
        bool bruteForce = false;          // test every pair every step; the reference the broadphase must match
    };
    Settings settings;

    Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void beginFrame(World& world) override;
    void fixedStep(World& world) override;

    // Nearest collider hit within maxDistance metres; triggers count unless ignored,
    // and a collider the ray starts inside is not reported. Statics as last seen.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Re-reads every static collider from its transform at the next step.
    void syncTransforms();

    std::size_t overlapCount() const { return overlapping_.size(); }  // pairs that reported an enter and still overlap

private:
    friend class Collider;
    friend class Rigidbody;

    enum class Place : std::uint8_t { Off, Pending, Static, Long, Moving };
    // What the step reads and writes of every moving collider at every step
    // comes first and together (about two and a half cache lines); the rest of the
    // volume, which only pair tests and rays read, and the statics' watch mark follow.
    struct Proxy {
        Collider* collider = nullptr;  // null: free slot
        const Transform* transform = nullptr;  // the collider's, kept so a read skips its object
        Rigidbody* body = nullptr;
        Bounds box;
        Vec3 center{0};    // the volume's centre; shape.center is not kept up to date
        Place place = Place::Off;
        bool trigger = false;
        bool ownBody = false;  // body sits on the collider's own object: the nearest there can be
        ShapeCache cache;  // what center, shape and box were read from
        std::uint64_t seenStep = 0;
        std::uint32_t seq = 0;  // order of coming into play; 0 while off
        WorldShape shape;  // axes, half extents, radius

        WorldShape volume() const {  // the whole volume, centre included
            WorldShape v = shape;
            v.center = center;
            return v;
        }
    };
    struct MoverSpan {
        float minZ, maxZ;  // the mover's bounds along z
        std::uint32_t id;
    };
    struct Candidate {
        std::uint32_t mover, other;  // proxies whose z spans meet
    };
    struct Enter {
        std::uint32_t first, second;        // proxies; first came into play earlier
        std::uint32_t firstSeq, secondSeq;  // still the same stint in play at delivery?
    };

    // --- Registration (called by Collider and Rigidbody) ---
    void addCollider(Collider& c);
    void colliderOn(Collider& c);
    void colliderOff(Collider& c);
    void removeCollider(Collider& c);
    void bodyOn(Rigidbody& b);
    void bodyOff(Rigidbody& b);

    // --- Step stages ---
    void prepareBodies(float h);
    void placePending();
    void readMovers();
    void sortMoversByNearZ();
    void watchStatics(float h);
    void gatherBodyColliders();
    void moveBodies(float h);
    void findTriggerPairs();
    void deliverEnters();
    void showInterpolated(const Time& time);

    // --- Helpers ---
    Rigidbody* bodyOf(const Collider& c) const;
    void setBody(Proxy& p, Rigidbody* body);
    void leavePlace(std::uint32_t id);
    void requeue(std::uint32_t id);
    void refresh(std::uint32_t id);  // readShape, and marks the collider as seen this step
    void readShape(Proxy& p);
    void refreshStatic(std::uint32_t id);
    void requeueSubtree(GameObject& root);
    void consider(std::uint32_t a, std::uint32_t b);
    template <class F>
    void forEachNear(const Bounds& area, F&& f);
    void tell(GameObject& object, Collider& other);

    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pending_;  // may hold stale ids: only Place::Pending counts
    StaticSweep statics_;
    std::vector<std::uint32_t> longStatics_;
    std::vector<std::uint32_t> movers_;   // sorted by near z at pair time
    std::vector<MoverSpan> spans_;        // movers_ in that order with their spans, at the last sort
    std::vector<Rigidbody*> bodies_;      // enabled bodies, in the order they came into play
    std::vector<Rigidbody*> moving_;      // those of bodies_ this step moves (not kinematic), in that order
    std::vector<Rigidbody*> smoothing_;   // those moving_ left between two step poses (interpolated)
    std::unordered_map<const GameObject*, Rigidbody*> bodyOn_;
    PairSet overlapping_;  // pairs of seqs that reported an enter and overlapped at the last step
    PairSet seen_;         // pairs of seqs found overlapping in this step so far
    std::vector<Candidate> candidates_;  // scratch for findTriggerPairs
    static constexpr std::size_t kCandidateBatch = 256;  // candidates listed before they are considered
    std::vector<Enter> enters_;
    std::vector<Enter> delivering_;  // the enters being delivered, so enters_ keeps a buffer
    static constexpr std::size_t kKeptEnterRoom = 1024;  // enters a buffer keeps room for after a step
    std::vector<Component*> audience_;  // scratch for tell()
    std::vector<std::uint32_t> scratch_;
    std::vector<std::uint32_t> watched_;  // statics watchStatics re-reads this step
    bool moversInOrder_ = false;  // movers_ and spans_ sorted by near z, and no mover moved since
    bool spansRead_ = false;      // spans_ holds movers_ as readMovers just read them (not sorted yet)
    bool spansInOrder_ = false;   // and readMovers found them sorted by near z already
    std::size_t dynamicBodies_ = 0;  // bodies this step moves (not kinematic)
    std::uint64_t step_ = 0;
    std::uint32_t nextSeq_ = 0;
};

}  // namespace eng
