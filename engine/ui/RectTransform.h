#pragma once
// The rectangle of a UI element. It sits beside the object's Transform and
// drives that Transform's local x and y, so the Transform stays the one truth
// for position: UI objects move, parent and tween like any other object, and
// under a canvas their world position is in screen pixels (origin bottom-left,
// y up).
//
// Layout (all in the parent's local units, which are canvas units):
//   parent rect   = the parent RectTransform's rect (none: an empty rect at 0)
//   size          = (anchorMax - anchorMin) * parent size + sizeDelta
//   local x, y    = parent rect min + lerp(anchorMin, anchorMax, pivot) * parent size
//                   + anchoredPosition
//   own rect      = (-pivot * size, size) around the local position
//
// Keeping the two in step:
// - Until its first layout, anchoredPosition decides the local x and y (content
//   gives anchored positions). The first layout happens when the component
//   wakes or when any of the getters or setters below is used.
// - Afterwards the local position is the truth and anchoredPosition is read from
//   it. When the anchor point moves (the parent resized, the anchors or pivot
//   changed, the canvas met a new screen) the object moves with it, keeping its
//   anchoredPosition.
// - Re-parented keeping the world position, it stays where it was on screen;
//   re-parented or cloned without moving, it keeps its anchoredPosition.
//
// Every change of the rect (size, anchors, pivot, anchored position), and the
// component coming, going, or being switched on or off, raises a change mark on
// its Transform, so the UI lays out again only where something changed.
#include "engine/core/Component.h"

namespace eng {

struct UiRect {
    Vec2 min{0};
    Vec2 size{0};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform final : public ComponentOf<RectTransform> {
public:
    void awake() override;
    void onEnable() override { rearranged(); }
    void onDisable() override { rearranged(); }
    void onDestroy() override { rearranged(); }
    void reflect(Reflector& r) override;

    Vec2 anchorMin() const { return anchorMin_; }  // = (0.5, 0.5), fractions of the parent rect
    Vec2 anchorMax() const { return anchorMax_; }  // = (0.5, 0.5)
    Vec2 pivot() const { return pivot_; }          // = (0.5, 0.5), fraction of the own rect
    Vec2 sizeDelta() const { return sizeDelta_; }  // = (100, 100), canvas units
    Vec2 anchoredPosition();                       // canvas units from the anchor point

    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // Sets the rect's size, keeping the anchors: sizeDelta becomes what it takes.
    void setSize(Vec2 size);

    // Rect in this object's local space (origin at the pivot).
    UiRect rect() const { return rectIn(parentRect()); }
    // The same, laid out in a parent rect the caller already knows.
    UiRect rectIn(const UiRect& parentRect) const;
    // Rect of the parent's local space that this one is laid out in.
    UiRect parentRect() const;
    // The four corners in world space (pixels under a canvas): bottom-left,
    // top-left, top-right, bottom-right.
    void worldCorners(Vec2 out[4]);
    // Axis-aligned box around the corners, in pixels.
    UiRect screenRect();
    // The point in this rect's local space under a screen point; false when the
    // rect is degenerate (zero scale).
    bool screenToLocal(Vec2 screen, Vec2& local);
    bool containsScreenPoint(Vec2 screen);

    // Brings the local position in step with the layout rules above.
    void place() { placeIn(parentRect()); }
    // The same, in a parent rect the caller already knows (the UI layout).
    void placeIn(const UiRect& parentRect);
    // The same for every RectTransform from the root down to this one.
    void placeWithAncestors();

private:
    Vec2 anchorReference(const UiRect& parentRect) const;
    void resized();     // the rect changed: lay out this subtree again
    void rearranged();  // came, went, switched on or off

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{0};  // designer value until placed; then the last value read

    bool placed_ = false;
    bool designerMoved_ = false;         // content wrote anchoredPosition after placing
    Vec2 lastReference_{0};              // anchor point of the last layout
    Vec2 lastLocal_{0};                  // local x, y the last layout left
    std::uint64_t lastParentId_ = 0;     // instance id of the parent then; 0 = none
};

}  // namespace eng
