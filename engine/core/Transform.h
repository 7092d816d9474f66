#pragma once
// Position, rotation and scale of a GameObject, local to its parent.
// Euler angles are degrees applied z, then x, then y (see engine/math/Math.h).
//
// A pose write costs the same whatever hangs below: it stores the local value
// and a fresh stamp from one counter that only goes up. The world pose is
// worked out on the next read and kept, together with the newest stamp found on
// the way up the parent chain; a read that finds the same newest stamp again
// returns the kept value. Any write or re-parenting above a transform gives a
// newer stamp, so a kept value is never stale. The kept values are computed with
// the same products as a fresh walk up the chain, so they have the same bits.
// Pose writes and reads happen on the game thread only.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

enum class Space { Self, World };

class Transform final : public ComponentOf<Transform> {
public:
    Transform() = default;
    // A copy has the local pose only: its own stamp, nothing kept, no family.
    Transform(const Transform& o)
        : ComponentOf<Transform>(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_),
          localScale_(o.localScale_) {}

    // --- Local pose ---
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
    void setLocalPosition(const Vec3& p) {
        storePosition(p);
        moved();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        poseChanged();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        poseChanged();
    }
    void setLocalEulerAngles(const Vec3& e) {
        localRotation_ = math::euler(e);
        poseChanged();
    }

    // Goes up whenever the world pose may have changed: any pose setter or
    // re-parenting of this transform or of an ancestor. Equal readings mean the
    // same world pose, so a system can keep what it derived from it. It is the
    // newest stamp on the way up, so reading it walks the parent chain.
    std::uint64_t poseVersion() const { return parent_ ? chainVersion() : stamp_; }
    // Counts the writes that may change this transform's own rotation or scale, or
    // its parent: every pose write but a position-only one. A system that derived
    // something from a root's rotation and scale, and reads this at least once in
    // every 2^32 such writes, may keep what it derived while it reads the same.
    std::uint32_t turnCount() const { return turns_; }

    // --- World pose ---
    // A root's world pose is its local pose: those paths stay inline.
    Vec3 position() const { return parent_ ? positionUnderParent() : loadPosition(); }
    Quat rotation() const { return parent_ ? worldRotation() : localRotation_; }
    Vec3 eulerAngles() const { return math::toEuler(rotation()); }
    Vec3 lossyScale() const { return parent_ ? worldScale() : localScale_; }
    void setPosition(const Vec3& p) {
        if (parent_) {
            setPositionUnderParent(p);
            return;
        }
        storePosition(p);
        moved();
    }
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& e) { setRotation(math::euler(e)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDelta, Space space = Space::Self);
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

    // --- Hierarchy ---
    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the world pose stays as it was.
    void setParent(Transform* newParent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view path) const;  // "A/B": child A, then its child B
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;  // true for itself too
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

    void reflect(Reflector& r) override;

    // --- Change marks ---
    // For a system that keeps what it worked out from whole subtrees (the UI
    // layout). Once watched, a pose write raises kMoved on the transform; being
    // re-parented or moved among its siblings raises kRearranged on it and
    // kChildren on the parent it leaves or joins. Every raise also sets kBelow on
    // the transform and its ancestors up to the first that has it already, so a
    // write costs O(1) and the reader finds what changed by walking down the
    // kBelow marks only. The reader clears the marks it has caught up with.
    enum ChangeMark : std::uint8_t { kWatched = 1, kMoved = 2, kRearranged = 4, kChildren = 8, kBelow = 16 };
    void watchChanges() { marks_ |= kWatched; }
    std::uint8_t changeMarks() const { return marks_; }
    void clearChangeMarks() { marks_ &= kWatched; }
    // Raises a mark, watched or not: for components whose change the transform
    // cannot see (added, enabled, disabled, removed). kRearranged gives the parent kChildren.
    void raiseChange(std::uint8_t mark);

private:
    // World and GameObject link parents and children and may write the local
    // pose of a transform they have just made, before anything reads it.
    friend class World;
    friend class GameObject;

    // One world quantity as last worked out, and the newest stamp up the chain
    // it was worked out at; 0: never.
    template <class T>
    struct Kept {
        std::uint64_t at = 0;
        T value;
    };
    // Made on the first world read: most transforms (hidden parts, inactive
    // templates) are never read in world space and carry only the pointer.
    // Few of those that are (drawn parts, read for their bounds) ever need the
    // inverse, so it comes in a block of its own on first use.
    struct KeptWorld {
        Kept<Mat4> matrix;  // localToWorldMatrix()
        Kept<Quat> rotation;
        Kept<Vec3> scale;                     // lossyScale()
        std::unique_ptr<Kept<Mat4>> inverse;  // worldToLocalMatrix()
    };
    KeptWorld& keptWorld() const;
    template <class Slot, class Local, class Compose>
    const auto& kept(Slot slot, Local local, Compose compose) const;
    template <class Slot, class Local, class Compose>
    const auto& refreshed(Slot slot, Local local, Compose compose) const;
    const Mat4& worldMatrix() const;
    const Mat4& inverseWorldMatrix() const;
    Vec3 positionUnderParent() const;
    void setPositionUnderParent(const Vec3& p);
    const Quat& worldRotation() const;
    const Vec3& worldScale() const;

    // A position is copied in and out one float at a time. Callers mostly read
    // a position, change one axis and write it back, and the next reader often
    // follows at once (a line of cakes, each after the one ahead): a load wider
    // than the stores it reads from would span two of them and wait for them to
    // reach the cache (a store-forwarding stall). The compiler-only fences keep
    // the three copies from being merged into wider ones.
    void storePosition(const Vec3& p) {
        localPosition_.x = p.x;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        localPosition_.y = p.y;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        localPosition_.z = p.z;
    }
    Vec3 loadPosition() const {
        Vec3 p;
        p.x = localPosition_.x;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        p.y = localPosition_.y;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        p.z = localPosition_.z;
        return p;
    }
    std::uint64_t chainVersion() const;
    void detachFromParent();
    void moved() {  // a position-only write
        stamp_ = ++lastStamp_;
        if (marks_ & kWatched) raiseChange(kMoved);
    }
    void poseChanged() {  // any other pose write, and re-parenting
        moved();
        ++turns_;
    }
    void rearranged(Transform* parent);

    inline static std::uint64_t lastStamp_ = 0;  // the newest stamp handed out, all worlds together

    // What a root's position read and write touch comes first and together
    // (position, marks, parent, stamp, turns, 36 bytes), which is also all the
    // physics step reads of a moving root collider's transform that only moved:
    // a line of cakes that each read the one ahead and write their own touches
    // one cache line of most transforms, two of the others.
    Vec3 localPosition_{0};
    std::uint8_t marks_ = 0;  // see ChangeMark; a copy starts unwatched
    Transform* parent_ = nullptr;
    std::uint64_t stamp_ = ++lastStamp_;  // given at the last own pose write or re-parenting
    std::uint32_t turns_ = 0;             // see turnCount()
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    std::vector<Transform*> children_;
    mutable std::unique_ptr<KeptWorld> kept_;
};

}  // namespace eng

// Component::transform() is defined there, inline, once GameObject is complete.
#include "engine/core/GameObject.h"
