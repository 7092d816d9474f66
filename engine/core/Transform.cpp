/*
 * Keeps a tree of local poses and works out world poses on demand. A world read compares the stamp
 * of its kept value with the newest stamp up the parent chain and recomputes just the stale links,
 * parents first. World-space setters go the other way, turning a world value into a local one
 * through the parent. Hierarchy edits raise their marks while parent_ points at the chain
 * concerned.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

// --- Stamps and kept world values ---

std::uint64_t Transform::chainVersion() const {
    // A change in an ancestor moves this transform too, so the newest stamp up to the root stands
    // for the chain: own 3, parent 7, root 5 gives 7.
    std::uint64_t newest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->stamp_);
    return newest;
}

Transform::KeptWorld& Transform::keptWorld() const {
    if (!kept_) kept_ = std::make_unique<KeptWorld>();
    return *kept_;
}

// The value kept in `slot(transform)`, brought up to date if anything above
// changed since: `local` gives a transform's own part, `compose(parentsValue,
// ownPart)` its world value.
template <class Slot, class Local, class Compose>
const auto& Transform::kept(Slot slot, Local local, Compose compose) const {
    const auto& mine = slot(*this);
    // Stamps start at 1, so a slot never worked out fails this test.
    if (mine.at == poseVersion()) return mine.value;
    return refreshed(slot, local, compose);
}

// Works the slot out again from the parent's, the parent's first; after it the
// slot's stamp is this transform's pose version.
template <class Slot, class Local, class Compose>
const auto& Transform::refreshed(Slot slot, Local local, Compose compose) const {
    auto& mine = slot(*this);
    if (!parent_) {
        if (mine.at != stamp_) {
            mine.value = local(*this);
            mine.at = stamp_;
        }
        return mine.value;
    }
    const auto& above = parent_->refreshed(slot, local, compose);
    // Own stamp 3 under a parent slot at 5 gives 5. If this transform is then stamped 8, it alone
    // is composed again and the parent's value is reused.
    const std::uint64_t newest = std::max(stamp_, slot(*parent_).at);
    if (mine.at != newest) {
        mine.value = compose(above, local(*this));
        mine.at = newest;
    }
    return mine.value;
}

const Mat4& Transform::worldMatrix() const {
    return kept(
        [](const Transform& t) -> Kept<Mat4>& { return t.keptWorld().matrix; },
        [](const Transform& t) {
            // Scale applies first, then rotation, then translation: with scale 2, no rotation and
            // position x = 5, a local x of 1 lands at 7.
            return glm::translate(Mat4(1), t.localPosition_) * glm::mat4_cast(t.localRotation_) *
                   glm::scale(Mat4(1), t.localScale_);
        },
        [](const Mat4& above, const Mat4& own) { return above * own; });
}

const Mat4& Transform::inverseWorldMatrix() const {
    // Must come first: it allocates kept_ and brings matrix.at up to date, which then decides
    // whether the inverse is stale.
    const Mat4& m = worldMatrix();
    const std::uint64_t at = kept_->matrix.at;
    if (!kept_->inverse) kept_->inverse = std::make_unique<Kept<Mat4>>();
    Kept<Mat4>& inverse = *kept_->inverse;
    if (inverse.at != at) {
        inverse.value = glm::inverse(m);
        inverse.at = at;
    }
    return inverse.value;
}

const Quat& Transform::worldRotation() const {
    return kept(
        [](const Transform& t) -> Kept<Quat>& { return t.keptWorld().rotation; },
        [](const Transform& t) { return t.localRotation_; },
        [](const Quat& above, const Quat& own) { return above * own; });
}

const Vec3& Transform::worldScale() const {
    return kept(
        [](const Transform& t) -> Kept<Vec3>& { return t.keptWorld().scale; },
        [](const Transform& t) { return t.localScale_; },
        [](const Vec3& above, const Vec3& own) { return above * own; });
}

// --- World pose ---

Mat4 Transform::localToWorldMatrix() const { return worldMatrix(); }

Mat4 Transform::worldToLocalMatrix() const { return inverseWorldMatrix(); }

Vec3 Transform::positionUnderParent() const { return Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1)); }

// Like positionUnderParent(), may be called only while there is a parent.
void Transform::setPositionUnderParent(const Vec3& p) {
    localPosition_ = Vec3(parent_->inverseWorldMatrix() * Vec4(p, 1));
    moved();
}

void Transform::setRotation(const Quat& q) {
    // World rotation is the parent's times the local one, so the local part is the parent's
    // inverse times q.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    poseChanged();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * Vec4(local, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(inverseWorldMatrix() * Vec4(world, 1));
}

void Transform::translate(const Vec3& delta, Space space) {
    // Self turns delta by the rotation but ignores scale: a delta of length 1 moves 1 world unit
    // even on an object scaled by 2.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDelta, Space space) {
    if (space == Space::Self) setLocalRotation(localRotation_ * math::euler(eulerDelta));
    else setRotation(math::euler(eulerDelta) * rotation());
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target at this very position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) > 1e-6f) setRotation(math::lookRotation(dir, worldUp));
}

// --- Hierarchy ---

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this, so a transform counts as its own child; setParent() relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    // Takes one name per turn: "arm/hand" looks for arm among the children, then for hand among
    // arm's. The first match in sibling order is final, a missing name ends in null, and an empty
    // path gives this transform.
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal: of 4 siblings 3 remain, so index 9 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    rearranged(parent_);
}

// --- Change marks ---

void Transform::raiseChange(std::uint8_t mark) {
    // kBelow is set here too, so a later raise from a descendant can stop at this transform.
    marks_ |= mark | kBelow;
    if ((mark & kRearranged) && parent_) parent_->marks_ |= kChildren;
    // An ancestor with kBelow has it on its own ancestors too: stop there.
    for (Transform* t = parent_; t && !(t->marks_ & kBelow); t = t->parent_) t->marks_ |= kBelow;
}

void Transform::rearranged(Transform* parent) {
    // Checked on the parent too: a new child of a watched subtree is not watched yet.
    if ((marks_ & (kWatched | kBelow)) || (parent && (parent->marks_ & kWatched))) raiseChange(kRearranged);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    // Done before parent_ is cleared, since raiseChange() climbs through it.
    rearranged(parent_);
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
    poseChanged();
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // A loop of parents would keep the walks towards the root from ever ending.
    if (newParent && newParent->isChildOf(*this)) {
        log::error("cannot parent '" + gameObject().name + "' under its own child '" +
                   newParent->gameObject().name + "'");
        return;
    }
    // Read before detaching, while the old parent still shapes the world pose.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    rearranged(newParent);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 gives 3; on an axis where the parent's scale is
        // 0, the world scale is stored undivided.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    poseChanged();
    gameObject().world().activationChanged(gameObject());
}

// Runs for walks that only read as well, so these also mark the pose as changed.
void Transform::reflect(Reflector& r) {
    r.field("position", localPosition_);
    r.field("rotation", localRotation_);
    // A zero scale has no inverse and a negative one turns colliders inside out.
    r.field("scale", localScale_, FieldRange::above(0));
    poseChanged();  // a load may have written the fields
}

}  // namespace eng
