#include "engine/physics/Physics.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCacheRead.h"

namespace eng {

namespace {

bool samePose(const Transform& t, const Vec3& localPos, const Quat& localRot) {
    return t.localPosition() == localPos && t.localRotation() == localRot;
}

void eraseValue(std::vector<std::uint32_t>& v, std::uint32_t id) {
    auto it = std::find(v.begin(), v.end(), id);
    if (it != v.end()) v.erase(it);
}

}  // namespace

// --- Registration ---

void Physics::addCollider(Collider& c) {
    std::uint32_t id;
    if (!freeSlots_.empty()) {
        id = freeSlots_.back();
        freeSlots_.pop_back();
        proxies_[id] = Proxy{};
    } else {
        id = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    proxies_[id].collider = &c;
    proxies_[id].transform = &c.transform();
    c.link_.proxy = id;
}

void Physics::colliderOn(Collider& c) {
    const std::uint32_t id = c.link_.proxy;
    if (id == Collider::Link::kNone || proxies_[id].place != Place::Off) return;
    Proxy& p = proxies_[id];
    p.seq = ++nextSeq_;
    p.place = Place::Pending;
    pending_.push_back(id);
}

void Physics::colliderOff(Collider& c) {
    const std::uint32_t id = c.link_.proxy;
    if (id == Collider::Link::kNone) return;
    leavePlace(id);
    // A new stint in play gets a new number, so the pairs of this one are forgotten.
    proxies_[id].seq = 0;
    setBody(proxies_[id], nullptr);
}

void Physics::removeCollider(Collider& c) {
    const std::uint32_t id = c.link_.proxy;
    if (id == Collider::Link::kNone) return;
    leavePlace(id);
    proxies_[id] = Proxy{};
    freeSlots_.push_back(id);
    c.link_.proxy = Collider::Link::kNone;
}

void Physics::bodyOn(Rigidbody& b) {
    bodies_.push_back(&b);
    bodyOn_.try_emplace(&b.gameObject(), &b);
    requeueSubtree(b.gameObject());  // static colliders below it now move with it
}

void Physics::bodyOff(Rigidbody& b) {
    std::erase(bodies_, &b);
    std::erase(moving_, &b);
    std::erase(smoothing_, &b);
    GameObject& object = b.gameObject();
    auto it = bodyOn_.find(&object);
    if (it != bodyOn_.end() && it->second == &b) {
        bodyOn_.erase(it);
        for (Rigidbody* other : bodies_)
            if (&other->gameObject() == &object) {
                bodyOn_.emplace(&object, other);
                break;
            }
    }
    b.flags_.smoothing = false;
    b.flags_.shown = false;
    b.motion_.colliders.clear();
    scratch_.clear();
    for (std::uint32_t id : movers_)
        if (proxies_[id].body == &b) scratch_.push_back(id);
    for (std::uint32_t id : scratch_) requeue(id);
}

void Physics::requeueSubtree(GameObject& root) {
    for (Collider* c : root.getComponentsInChildren<Collider>(true)) {
        if (c->link_.physics != this || c->link_.proxy == Collider::Link::kNone) continue;
        const Place place = proxies_[c->link_.proxy].place;
        if (place == Place::Static || place == Place::Long) requeue(c->link_.proxy);
    }
}

void Physics::syncTransforms() {
    scratch_.clear();
    statics_.forEachEntry([&](std::uint32_t id) { scratch_.push_back(id); });
    scratch_.insert(scratch_.end(), longStatics_.begin(), longStatics_.end());
    for (std::uint32_t id : scratch_) requeue(id);
}

// --- Helpers ---

void Physics::setBody(Proxy& p, Rigidbody* body) {
    p.body = body;
    p.ownBody = body && &body->gameObject() == &p.collider->gameObject();
}

Rigidbody* Physics::bodyOf(const Collider& c) const {
    if (bodyOn_.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = bodyOn_.find(&t->gameObject());
        if (it != bodyOn_.end()) return it->second;
    }
    return nullptr;
}

void Physics::leavePlace(std::uint32_t id) {
    Proxy& p = proxies_[id];
    switch (p.place) {
        case Place::Static: statics_.erase(id, p.box.min.z); break;
        case Place::Long: eraseValue(longStatics_, id); break;
        case Place::Moving:
            eraseValue(movers_, id);
            moversInOrder_ = false;
            break;
        case Place::Pending:  // its id stays in pending_ and is skipped there
        case Place::Off: break;
    }
    p.place = Place::Off;
}

void Physics::requeue(std::uint32_t id) {
    leavePlace(id);
    Proxy& p = proxies_[id];
    p.place = Place::Pending;
    setBody(p, nullptr);
    pending_.push_back(id);
}

void Physics::refresh(std::uint32_t id) {
    readShape(proxies_[id]);
    proxies_[id].seenStep = step_;
}

void Physics::readShape(Proxy& p) {
    p.cache.read(*p.collider, *p.transform, p.center, p.shape, p.box);
    p.trigger = p.collider->isTrigger;
}

void Physics::refreshStatic(std::uint32_t id) {
    Proxy& p = proxies_[id];
    // Neither its pose nor its fields changed: so neither did its place, and it
    // cannot have gone under a body either, as re-parenting changes the pose
    // version and a body coming into play re-places the colliders below it.
    if (p.cache.current(*p.collider, *p.transform)) {
        p.trigger = p.collider->isTrigger;
        p.seenStep = step_;
        return;
    }
    if (bodyOf(*p.collider)) {  // moved under a body since it was placed
        requeue(id);
        return;
    }
    const Bounds old = p.box;
    refresh(id);
    const bool isLong = p.box.max.z - p.box.min.z > settings.longStaticLength;
    if (p.place == Place::Static) {
        if (isLong) {
            statics_.erase(id, old.min.z);
            p.place = Place::Long;
            longStatics_.push_back(id);
        } else if (p.box.min.z != old.min.z || p.box.max.z != old.max.z) {
            statics_.move(id, old.min.z, p.box.min.z, p.box.max.z);
        }
    } else if (p.place == Place::Long && !isLong) {
        eraseValue(longStatics_, id);
        p.place = Place::Static;
        statics_.insert(id, p.box.min.z, p.box.max.z);
    }
}

template <class F>
void Physics::forEachNear(const Bounds& area, F&& f) {
    if (settings.bruteForce) statics_.forEachEntry(f);
    else statics_.forEach(area.min.z, area.max.z, f);
    for (std::uint32_t id : longStatics_) f(id);
    for (std::uint32_t id : movers_) f(id);
}

// --- The step ---

void Physics::beginFrame(World& world) {
    const Time& t = world.time();
    // A frame that runs no fixed step still moves interpolated bodies along.
    if (t.fixedTime + t.fixedDeltaTime > t.time + kTimeEpsilon) showInterpolated(t);
}

void Physics::fixedStep(World& world) {
    const Time& time = world.time();
    const float h = time.fixedDeltaTime;
    ++step_;
    prepareBodies(h);          // interpolated bodies back to their step poses; forces, gravity, drag
    placePending();            // colliders that came into play since the last step
    readMovers();              // bodies' colliders from their transforms (kinematic ones as the game set them)
    watchStatics(h);           // re-read static colliders near movers
    placePending();            // statics found under a body, movers that lost theirs
    gatherBodyColliders();
    moveBodies(h);             // positions, resting on solid tops
    findTriggerPairs();        // new overlaps become buffered enters; ended ones are forgotten
    deliverEnters();           // after the step, in a fixed order
    // The last step of the frame leaves interpolated bodies at their in-between pose.
    if (time.fixedTime + h > time.time + kTimeEpsilon) showInterpolated(time);
}

void Physics::placePending() {
    for (std::uint32_t id : pending_) {  // placing adds nothing to pending_
        Proxy& p = proxies_[id];
        if (p.place != Place::Pending || !p.collider) continue;  // left again, or a duplicate
        p.cache.forget();
        refresh(id);
        setBody(p, bodyOf(*p.collider));
        if (p.body) {
            p.place = Place::Moving;
            movers_.push_back(id);
            moversInOrder_ = false;
        } else if (p.box.max.z - p.box.min.z > settings.longStaticLength) {
            p.place = Place::Long;
            longStatics_.push_back(id);
        } else {
            p.place = Place::Static;
            statics_.insert(id, p.box.min.z, p.box.max.z);
        }
    }
    pending_.clear();
    statics_.commit();
}

void Physics::readMovers() {
    moversInOrder_ = false;
    scratch_.clear();
    // The spans for the sort are taken here, while the proxies are at hand.
    spans_.resize(movers_.size());
    MoverSpan* span = spans_.data();
    bool inOrder = true;  // the spans come out sorted by near z, as movers_ was at the last sort
    float lastNearZ = -std::numeric_limits<float>::infinity();
    for (std::uint32_t id : movers_) {
        Proxy& p = proxies_[id];
        // Re-derived every step: game code may re-parent a collider or add a closer body.
        // A body on the collider's own object is the nearest there is, and stays
        // its object's body until it leaves play, which re-places the collider.
        if (Rigidbody* body = p.ownBody ? p.body : bodyOf(*p.collider)) {
            if (body != p.body) setBody(p, body);
            // readShape, spelt out so that the common read stays inline in this loop
            // (the watch mark is for statics: a mover's line stays clean). The
            // span's two ends are taken before anything else is stored, so the
            // compiler passes on the values the read just stored instead of
            // loading them back.
            p.cache.read(*p.collider, *p.transform, p.center, p.shape, p.box);
            const float nearZ = p.box.min.z, farZ = p.box.max.z;
            p.trigger = p.collider->isTrigger;
            inOrder = inOrder && !(lastNearZ > nearZ);  // the sort's own test
            lastNearZ = nearZ;
            span->minZ = nearZ;
            span->maxZ = farZ;
            span->id = id;
            ++span;
        } else {
            scratch_.push_back(id);
        }
    }
    spansRead_ = scratch_.empty();  // else movers_ loses some and the spans are taken again
    spansInOrder_ = spansRead_ && inOrder;
    for (std::uint32_t id : scratch_) requeue(id);
}

void Physics::prepareBodies(float h) {
    // One pass touches each body once; the later stages walk only the bodies the
    // step moves, so a crowd of kinematic bodies costs this loop alone.
    using C = RigidbodyConstraints;
    moving_.clear();
    for (Rigidbody* b : bodies_) {
        auto& m = b->motion_;
        if (b->flags_.shown) {  // an interpolated body goes back to where the last step left it
            b->flags_.shown = false;
            Transform& t = b->transform();
            if (!samePose(t, m.shownLocalPos, m.shownLocalRot)) {
                b->flags_.smoothing = false;  // game code moved it: go on from there
            } else {
                t.setPositionAndRotation(m.currPos, m.currRot);
                m.currLocalPos = t.localPosition();
                m.currLocalRot = t.localRotation();
            }
        }
        if (b->isKinematic) {
            // Only moved bodies use their collider lists, and game code rarely
            // pushes a kinematic one: a line of kinematic cakes costs a read each.
            if (b->flags_.smoothing || b->flags_.pushed) {  // writes only where needed, so the body's line stays clean
                b->flags_.smoothing = false;
                m.pendingForce = m.pendingAcceleration = m.pendingVelocity = Vec3(0);
                b->flags_.pushed = false;
            }
            continue;
        }
        m.colliders.clear();
        {  // forces, gravity, drag, frozen axes
            moving_.push_back(b);
            const float mass = std::max(b->mass, 1e-7f);
            Vec3 v = b->velocity + m.pendingVelocity + (m.pendingForce / mass + m.pendingAcceleration) * h;
            if (b->useGravity) v += settings.gravity * h;
            v /= 1 + std::max(b->drag, 0.0f) * h;
            Vec3 w = b->angularVelocity / (1 + std::max(b->angularDrag, 0.0f) * h);
            if (b->freezes(C::FreezePositionX)) v.x = 0;
            if (b->freezes(C::FreezePositionY)) v.y = 0;
            if (b->freezes(C::FreezePositionZ)) v.z = 0;
            if (b->freezes(C::FreezeRotationX)) w.x = 0;
            if (b->freezes(C::FreezeRotationY)) w.y = 0;
            if (b->freezes(C::FreezeRotationZ)) w.z = 0;
            b->velocity = v;
            b->angularVelocity = w;
        }
        m.pendingForce = m.pendingAcceleration = m.pendingVelocity = Vec3(0);
        b->flags_.pushed = false;
    }
    dynamicBodies_ = moving_.size();
}

void Physics::sortMoversByNearZ() {
    // Insertion sort: between two steps the order barely changes, so this is
    // close to one pass, where a full sort of a thousand movers costs far more.
    // A line that came into play back to front would take n² / 2 moves, so past a
    // few moves per mover a stable sort finishes the job: the same order, as both
    // keep movers at the same z in the order they had.
    // It sorts compact spans, which the sweeps then walk without the proxies.
    if (spansRead_ && spansInOrder_) {  // nothing overtook anything: the sort would move nothing
        spansRead_ = spansInOrder_ = false;
        moversInOrder_ = true;
        return;
    }
    spansInOrder_ = false;
    const std::size_t n = movers_.size();
    MoverSpan* spans = spans_.data();
    std::uint32_t* ids = movers_.data();
    if (!spansRead_) {
        spans_.resize(n);
        spans = spans_.data();
        const Proxy* proxies = proxies_.data();
        for (std::size_t i = 0; i < n; ++i) spans[i] = {proxies[ids[i]].box.min.z, proxies[ids[i]].box.max.z, ids[i]};
    }
    spansRead_ = false;
    std::size_t moves = 0;
    const std::size_t budget = 8 * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        if (!(spans[i - 1].minZ > spans[i].minZ)) continue;  // in place already, as most are
        if (moves > budget) {  // spans before i are in order: sort the rest and merge
            auto nearer = [](const MoverSpan& a, const MoverSpan& b) { return a.minZ < b.minZ; };
            std::stable_sort(spans + i, spans + n, nearer);
            std::inplace_merge(spans, spans + i, spans + n, nearer);
            break;
        }
        const MoverSpan s = spans[i];
        std::size_t j = i;
        for (; j > 0 && spans[j - 1].minZ > s.minZ; --j) spans[j] = spans[j - 1];
        spans[j] = s;
        moves += i - j;
    }
    for (std::size_t i = 0; i < n; ++i) ids[i] = spans[i].id;
    moversInOrder_ = true;
}

void Physics::watchStatics(float h) {
    scratch_.clear();
    auto collect = [&](std::uint32_t id) {
        if (proxies_[id].seenStep == step_) return;
        proxies_[id].seenStep = step_;
        scratch_.push_back(id);
    };
    if (settings.bruteForce) {
        statics_.forEachEntry(collect);
    } else {
        // Movers sorted by near z give the watched stretches in order; merging
        // them visits each static once however many movers crowd around it.
        sortMoversByNearZ();
        const float margin = std::max(settings.staticWatchDistance, 0.0f);
        bool open = false;
        float lo = 0, hi = 0;
        for (const MoverSpan& s : spans_) {
            float a = s.minZ, b = s.maxZ;
            const Rigidbody* body = dynamicBodies_ ? proxies_[s.id].body : nullptr;
            if (body && !body->isKinematic) {  // where this step will carry it
                const float dz = body->velocity.z * h;
                a = std::min(a, a + dz);
                b = std::max(b, b + dz);
            }
            a -= margin;
            b += margin;
            if (open && a <= hi) {
                lo = std::min(lo, a);
                hi = std::max(hi, b);
                continue;
            }
            if (open) statics_.forEach(lo, hi, collect);
            open = true;
            lo = a;
            hi = b;
        }
        if (open) statics_.forEach(lo, hi, collect);
    }
    scratch_.insert(scratch_.end(), longStatics_.begin(), longStatics_.end());
    spansRead_ = false;  // what follows may move or re-place movers
    // refreshStatic may requeue or re-sort, so it works from the collected ids.
    watched_.swap(scratch_);
    for (std::uint32_t id : watched_)
        if (proxies_[id].place == Place::Static || proxies_[id].place == Place::Long) refreshStatic(id);
}

void Physics::gatherBodyColliders() {
    // Only the bodies that moveBodies moves use their lists (emptied by prepareBodies).
    if (!dynamicBodies_) return;
    for (std::uint32_t id : movers_) {
        Rigidbody* b = proxies_[id].body;
        if (!b->isKinematic) b->motion_.colliders.push_back(id);
    }
}

void Physics::moveBodies(float h) {
    smoothing_.clear();
    for (Rigidbody* b : moving_) {
        auto& m = b->motion_;
        Transform& t = b->transform();
        const Vec3 p0 = t.position();
        const Quat q0 = t.rotation();
        Vec3 dp = b->velocity * h;

        if (dp.y < 0) {
            // Rest on the highest solid top that this step's drop would sink into.
            float drop = dp.y;
            bool rested = false;
            for (std::uint32_t id : m.colliders) {
                const Proxy& p = proxies_[id];
                if (p.trigger) continue;
                const float bottom = p.box.min.y;
                const Bounds area{{p.box.min.x + dp.x, bottom + dp.y, p.box.min.z + dp.z},
                                  {p.box.max.x + dp.x, p.box.max.y, p.box.max.z + dp.z}};
                forEachNear(area, [&](std::uint32_t sid) {
                    const Proxy& s = proxies_[sid];
                    if (s.trigger || s.body == b) return;
                    if (!(s.box.min.x < area.max.x && area.min.x < s.box.max.x && s.box.min.z < area.max.z &&
                          area.min.z < s.box.max.z))
                        return;
                    const float top = s.box.max.y;
                    if (top > bottom + settings.restTolerance || top <= area.min.y) return;
                    drop = std::max(drop, top - bottom);
                    rested = true;
                });
            }
            if (rested) {
                dp.y = drop;
                b->velocity.y = 0;
            }
        }

        Quat q1 = q0;
        const Vec3 w = b->angularVelocity;
        if (w != Vec3(0)) q1 = glm::normalize(q0 + (Quat(0, w.x, w.y, w.z) * q0) * (0.5f * h));
        if (dp != Vec3(0)) t.setPosition(p0 + dp);
        if (q1 != q0) t.setRotation(q1);
        if (q1 != q0 || dp != Vec3(0)) moversInOrder_ = false;
        if (q1 != q0) {
            for (std::uint32_t id : m.colliders) readShape(proxies_[id]);
        } else if (dp != Vec3(0)) {
            for (std::uint32_t id : m.colliders) {  // a pure shift carries the whole compound along
                Proxy& p = proxies_[id];
                p.center += dp;
                p.box.min += dp;
                p.box.max += dp;
            }
        }

        if (b->interpolation == RigidbodyInterpolation::Interpolate) {
            m.prevPos = p0;
            m.prevRot = q0;
            m.currPos = t.position();
            m.currRot = t.rotation();
            m.currLocalPos = t.localPosition();
            m.currLocalRot = t.localRotation();
            b->flags_.smoothing = true;
            smoothing_.push_back(b);
        } else {
            b->flags_.smoothing = false;
        }
    }
}

// --- Trigger events ---

void Physics::consider(std::uint32_t a, std::uint32_t b) {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    if (!pa.trigger && !pb.trigger) return;
    if (pa.body == pb.body) return;  // both static, or one compound body
    if (!pa.box.overlaps(pb.box)) return;
    // Two boxes on the world axes (gates, unturned cakes) meet as alignedBoxesOverlap
    // says; it reads only the centres and half extents, so the volumes stay where they are.
    const Vec3 d = pb.center - pa.center;
    const bool aligned = pa.cache.alignedBox() && pb.cache.alignedBox() && std::isfinite(d.x) &&
                         std::isfinite(d.y) && std::isfinite(d.z);
    if (!(aligned ? alignedHalvesMeet(d, pa.shape.half, pb.shape.half) : overlaps(pa.volume(), pb.volume()))) return;
    const std::uint64_t key = PairSet::key(pa.seq, pb.seq);
    if (!seen_.insert(key) || overlapping_.contains(key)) return;
    if (pa.seq < pb.seq) enters_.push_back({a, b, pa.seq, pb.seq});
    else enters_.push_back({b, a, pb.seq, pa.seq});
}

void Physics::findTriggerPairs() {
    if (settings.bruteForce) {
        scratch_.clear();
        statics_.forEachEntry([&](std::uint32_t id) { scratch_.push_back(id); });
        scratch_.insert(scratch_.end(), longStatics_.begin(), longStatics_.end());
        scratch_.insert(scratch_.end(), movers_.begin(), movers_.end());
        for (std::size_t i = 0; i < scratch_.size(); ++i)
            for (std::size_t j = i + 1; j < scratch_.size(); ++j) consider(scratch_[i], scratch_[j]);
    } else {
        // Bodies that moved need the order again (nearly sorted already). Then each
        // mover meets the movers after it along z, and the statics along its z span:
        // movers in near-z order walk the statics in one pass.
        // The walk only lists the pairs whose z spans meet and considers them a
        // batch at a time, so it keeps its place in registers instead of saving
        // it around every call, and a crowd of stacked cakes does not leave a
        // long list behind. The order of the considering does not matter: the
        // enters are sorted before delivery.
        if (!moversInOrder_) sortMoversByNearZ();
        StaticSweep::Cursor near = statics_.cursor();
        const MoverSpan* spans = spans_.data();
        const std::size_t n = spans_.size();
        auto considerListed = [this] {
            for (const Candidate& c : candidates_) consider(c.mover, c.other);
            candidates_.clear();
        };
        for (std::size_t i = 0; i < n; ++i) {
            const MoverSpan s = spans[i];
            for (std::size_t j = i + 1; j < n && spans[j].minZ <= s.maxZ; ++j) candidates_.push_back({s.id, spans[j].id});
            near.forEach(s.minZ, s.maxZ, [&](std::uint32_t sid) { candidates_.push_back({s.id, sid}); });
            for (std::uint32_t lid : longStatics_) candidates_.push_back({s.id, lid});
            if (candidates_.size() >= kCandidateBatch) considerListed();
        }
        considerListed();
    }
    // Pairs not seen in this step have ended (or lost a collider's stint in play).
    std::swap(overlapping_, seen_);
    seen_.clear();
}

void Physics::deliverEnters() {
    if (enters_.empty()) return;
    std::sort(enters_.begin(), enters_.end(), [](const Enter& a, const Enter& b) {
        return a.firstSeq < b.firstSeq || (a.firstSeq == b.firstSeq && a.secondSeq < b.secondSeq);
    });
    delivering_.clear();
    delivering_.swap(enters_);
    for (const Enter& e : delivering_) {
        // Callbacks run game code: it may switch colliders off or add new ones
        // (which can move proxies_), so each enter is checked afresh.
        if (proxies_[e.first].seq != e.firstSeq || proxies_[e.second].seq != e.secondSeq) continue;
        Collider* a = proxies_[e.first].collider;
        Collider* b = proxies_[e.second].collider;
        if (!a || !b) continue;
        tell(a->gameObject(), *b);
        tell(b->gameObject(), *a);
    }
    // A burst (a crowd of cakes joining at once all meet each other) leaves a
    // buffer sized for thousands of enters: give it back instead of keeping it.
    if (delivering_.capacity() > kKeptEnterRoom) std::vector<Enter>().swap(delivering_);
}

void Physics::tell(GameObject& object, Collider& other) {
    // A snapshot: a callback may add components to the object.
    audience_.clear();
    for (const auto& c : object.components())
        if (c.get() != &object.transform()) audience_.push_back(c.get());
    for (Component* c : audience_) {
        if (!object.activeInHierarchy()) return;
        if (!c->alive() || !c->awoken()) continue;
        c->onTriggerEnter(other);
    }
}

// --- Interpolation ---

void Physics::showInterpolated(const Time& time) {
    const float h = time.fixedDeltaTime;
    const float alpha = h > 0 ? math::clamp01(static_cast<float>((time.time - time.fixedTime) / h)) : 1.0f;
    for (Rigidbody* b : smoothing_) {
        auto& m = b->motion_;
        if (!b->flags_.smoothing || b->isKinematic || b->interpolation != RigidbodyInterpolation::Interpolate) continue;
        Transform& t = b->transform();
        const bool untouched = b->flags_.shown ? samePose(t, m.shownLocalPos, m.shownLocalRot)
                                       : samePose(t, m.currLocalPos, m.currLocalRot);
        if (!untouched) {  // game code placed it: show that
            b->flags_.smoothing = false;
            b->flags_.shown = false;
            continue;
        }
        t.setPositionAndRotation(math::lerp(m.prevPos, m.currPos, alpha), math::slerp(m.prevRot, m.currRot, alpha));
        m.shownLocalPos = t.localPosition();
        m.shownLocalRot = t.localRotation();
        b->flags_.shown = true;
    }
}

// --- Queries ---

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance >= 0)) return std::nullopt;
    const Vec3 dir = direction / length;
    placePending();

    std::optional<RaycastHit> best;
    std::uint32_t bestSeq = 0;
    auto test = [&](std::uint32_t id, const WorldShape& shape, bool trigger) {
        const Proxy& p = proxies_[id];
        if (trigger && triggers == QueryTriggers::Ignore) return;
        const float reach = best ? best->distance : maxDistance;
        auto hit = intersectRay(shape, origin, dir, reach);
        if (!hit) return;
        if (best && (hit->distance > best->distance || (hit->distance == best->distance && p.seq > bestSeq))) return;
        best = RaycastHit{p.collider, origin + dir * hit->distance, hit->normal, hit->distance};
        bestSeq = p.seq;
    };
    // Movers are read fresh: game code may have moved them since the step.
    for (std::uint32_t id : movers_) {
        const Collider& c = *proxies_[id].collider;
        test(id, c.worldShape(), c.isTrigger);
    }
    for (std::uint32_t id : longStatics_) test(id, proxies_[id].volume(), proxies_[id].trigger);
    const float inf = std::numeric_limits<float>::infinity();
    const float endZ = std::isfinite(maxDistance) ? origin.z + dir.z * maxDistance
                       : dir.z > 0               ? inf
                       : dir.z < 0               ? -inf
                                                 : origin.z;
    statics_.forEach(std::min(origin.z, endZ), std::max(origin.z, endZ),
                     [&](std::uint32_t id) { test(id, proxies_[id].volume(), proxies_[id].trigger); });
    return best;
}

}  // namespace eng
