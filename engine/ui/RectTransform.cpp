/*
 * Turns anchors, pivot and size into a rectangle and writes the resulting position into the
 * object's Transform. Placement comes down to placeIn, which chooses between the stored anchored
 * position and the Transform's present local position, then records the anchor point, parent and
 * local x and y for its next call to compare with. Setters that can move the anchor point
 * therefore place once before the change and once after it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace eng {

void RectTransform::awake() {
    place();
    rearranged();
}

void RectTransform::reflect(Reflector& r) {
    const Vec2 before[] = {anchorMin_, anchorMax_, pivot_, sizeDelta_};
    r.field("anchorMin", anchorMin_);
    r.field("anchorMax", anchorMax_);
    r.field("pivot", pivot_);
    r.field("sizeDelta", sizeDelta_);
    const Vec2 position = anchoredPosition_;
    r.field("anchoredPosition", anchoredPosition_);
    if (!placed_) return;  // not laid out yet: the first layout reads it all
    // A position written here must win over the Transform's local position, so the flag sends the
    // next placeIn into its first branch.
    if (anchoredPosition_ != position) designerMoved_ = true;
    if (designerMoved_ || before[0] != anchorMin_ || before[1] != anchorMax_ || before[2] != pivot_ ||
        before[3] != sizeDelta_)
        resized();
}

void RectTransform::resized() {
    if (placed_) transform().raiseChange(Transform::kMoved);  // before its first layout, awake raises it
}

void RectTransform::rearranged() { transform().raiseChange(Transform::kRearranged); }

UiRect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    const RectTransform* p = parent->gameObject().getComponent<RectTransform>();
    return p ? p->rect() : UiRect{};
}

UiRect RectTransform::rectIn(const UiRect& parentRect) const {
    const Vec2 size = (anchorMax_ - anchorMin_) * parentRect.size + sizeDelta_;
    return {-pivot_ * size, size};
}

Vec2 RectTransform::anchorReference(const UiRect& pr) const {
    return pr.min + glm::mix(anchorMin_, anchorMax_, pivot_) * pr.size;
}

void RectTransform::placeIn(const UiRect& parentRect) {
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    const Vec2 ref = anchorReference(parentRect);
    const std::uint64_t parentId = t.parent() ? t.parent()->instanceId() : 0;
    Vec2 xy(local);
    if (!placed_ || designerMoved_) {
        xy = ref + anchoredPosition_;
    } else if (ref != lastReference_ || parentId != lastParentId_) {
        // Moved by a re-parent that kept the world position: stay on screen.
        const bool keptWorld = parentId != lastParentId_ && xy != lastLocal_;
        // An element at local x 90 with its reference at 100 goes to 140 when the reference
        // becomes 150, so its anchored position stays -10.
        if (!keptWorld) xy += ref - lastReference_;
    }
    placed_ = true;
    designerMoved_ = false;
    lastReference_ = ref;
    lastParentId_ = parentId;
    lastLocal_ = xy;
    // Reading it back from the local position picks up moves made directly on the Transform.
    anchoredPosition_ = xy - ref;
    if (xy != Vec2(local)) t.setLocalPosition({xy, local.z});
}

void RectTransform::placeWithAncestors() {
    // The climb stops at the first parent without a RectTransform.
    if (Transform* parent = transform().parent())
        if (auto* p = parent->gameObject().getComponent<RectTransform>()) p->placeWithAncestors();
    place();
}

Vec2 RectTransform::anchoredPosition() {
    place();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    place();
    anchoredPosition_ = v;
    designerMoved_ = true;
    place();
}

void RectTransform::setAnchorMin(Vec2 v) { setAnchors(v, anchorMax_); }

void RectTransform::setAnchorMax(Vec2 v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Takes in any direct move and records the old anchor point, so the second place can shift by
    // the difference.
    place();
    const bool changed = min != anchorMin_ || max != anchorMax_;
    anchorMin_ = min;
    anchorMax_ = max;
    place();
    if (changed) resized();
}

void RectTransform::setPivot(Vec2 v) {
    place();
    const bool changed = v != pivot_;
    pivot_ = v;
    place();
    if (changed) resized();
}

void RectTransform::setSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    resized();
}

// With anchors 0 and 1 in a parent 200 wide, a size of 150 gives a sizeDelta of -50.
void RectTransform::setSize(Vec2 size) { setSizeDelta(size - (anchorMax_ - anchorMin_) * parentRect().size); }

void RectTransform::worldCorners(Vec2 out[4]) {
    // The world matrix depends on the ancestors' positions too, so they are placed before it is
    // read.
    placeWithAncestors();
    const UiRect r = rect();
    const Vec2 local[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    const Mat4 m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vec2(m * Vec4(local[i], 0, 1));
}

UiRect RectTransform::screenRect() {
    Vec2 c[4];
    worldCorners(c);
    // Under rotation any corner can be the lowest or highest, so all four are compared.
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

bool RectTransform::screenToLocal(Vec2 screen, Vec2& local) {
    placeWithAncestors();
    const Vec3 s = transform().lossyScale();
    // A zero scale has no inverse; local is then left unwritten.
    if (s.x == 0 || s.y == 0) return false;
    local = Vec2(transform().inverseTransformPoint(Vec3(screen, transform().position().z)));
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) {
    Vec2 local;
    return screenToLocal(screen, local) && rect().contains(local);
}

}  // namespace eng
