#include "engine/ui/CanvasLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

constexpr int kMaxGraphicsPerObject = 4;

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The same product Transform::localToWorldMatrix forms, so the corners keep its bits.
Mat4 localMatrix(const Transform& t) {
    return glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Mat4(1), t.localScale());
}

}  // namespace

CanvasLayout::CanvasLayout(Canvas& canvas, UiLayoutStats& stats) : canvas_(canvas), stats_(stats) {}

Canvas* CanvasLayout::canvas() const { return canvas_.get(); }

// --- Catching up ---

CanvasLayout::Result CanvasLayout::update(Vec2 screen, std::vector<UiElement>& fresh) {
    Canvas* canvas = canvas_.get();
    if (!canvas) return Result::Unchanged;
    Transform& root = canvas->transform();
    const float scale = canvas->scaleFor(screen);
    // A canvas under another object (warned about when it wakes) moves with it
    // unseen by the marks: it is laid out in full every time.
    const bool parented = root.parent() != nullptr;
    const bool refit = !built_ || parented || screen != screen_ || scale != scale_ ||
                       (root.changeMarks() & (Transform::kMoved | Transform::kRearranged));
    if (!refit && !(root.changeMarks() & Transform::kBelow)) return Result::Unchanged;
    if (refit) canvas->fitScreen(screen);  // also undoes a write to the canvas's own rect or pose
    screen_ = screen;
    scale_ = scale;
    if (built_ && !parented && catchUp()) return Result::Moved;
    rebuild(fresh);
    return Result::Rebuilt;
}

bool CanvasLayout::catchUp() {
    // Depth first along the kBelow marks: a clean subtree is skipped whole, a
    // moved node lays out its whole subtree again (its children's anchors and
    // world matrices hang on it). Marks are cleared at the end, so the writes the
    // layout itself makes (a rect following its parent) do not count as news.
    visited_.clear();
    int forcedEnd = -1;
    for (int i = 0; i < static_cast<int>(nodes_.size());) {
        const Node& node = nodes_[static_cast<std::size_t>(i)];
        Transform& t = *node.transform;
        const std::uint8_t marks = t.changeMarks();
        bool forced = i < forcedEnd;
        if (!forced && !(marks & Transform::kBelow)) {
            i = node.end;
            continue;
        }
        if ((marks & (Transform::kRearranged | Transform::kChildren)) || !t.gameObject().activeInHierarchy() ||
            !childrenStillKept(i))
            return false;
        visited_.push_back(i);
        if (!forced && (marks & Transform::kMoved)) {
            forcedEnd = node.end;
            forced = true;
        }
        if (forced) layoutNode(i);
        ++i;
    }
    for (int i : visited_) nodes_[static_cast<std::size_t>(i)].transform->clearChangeMarks();
    return true;
}

bool CanvasLayout::childrenStillKept(int index) {
    // The kept children are the ones that were active, in order. Another child
    // that is active now came in or woke up; an inactive one may carry marks
    // from while it slept, cleared so they cannot hide later news.
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    int next = index + 1;
    for (Transform* child : node.transform->children()) {
        if (next < node.end && nodes_[static_cast<std::size_t>(next)].transform == child) {
            next = nodes_[static_cast<std::size_t>(next)].end;
            continue;
        }
        if (child->gameObject().activeInHierarchy()) return false;
        if (child->changeMarks() & Transform::kBelow) clearMarksBelow(*child);
    }
    return next == node.end;
}

void CanvasLayout::clearMarksBelow(Transform& t) {
    t.clearChangeMarks();
    for (Transform* child : t.children())
        if (child->changeMarks() & Transform::kBelow) clearMarksBelow(*child);
}

// --- Collecting the tree ---

void CanvasLayout::rebuild(std::vector<UiElement>& fresh) {
    std::swap(nodes_, keptNodes_);
    std::swap(groups_, keptGroups_);
    std::swap(graphics_, keptGraphics_);
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    buttons_.clear();
    fresh.clear();
    if (!built_) keptNodes_.clear();
    if (Canvas* canvas = canvas_.get()) {
        Transform& root = canvas->transform();
        const bool same = !keptNodes_.empty() && keptNodes_[0].transform == &root && keptNodes_[0].id == root.instanceId();
        collect(root, -1, same ? 0 : -1, false, fresh);
    }
    for (const Node& n : nodes_) n.transform->clearChangeMarks();
    built_ = true;
    ++stats_.collections;
}

int CanvasLayout::keptChild(const Node& keptParent, int& cursor, const Transform& child) const {
    // Kept children are in their old order; one that went is stepped over.
    for (int k = cursor; k < keptParent.end; k = keptNodes_[static_cast<std::size_t>(k)].end) {
        const Node& n = keptNodes_[static_cast<std::size_t>(k)];
        if (n.transform == &child && n.id == child.instanceId()) {
            cursor = n.end;
            return k;
        }
    }
    return -1;
}

void CanvasLayout::collect(Transform& t, int parent, int kept, bool moved, std::vector<UiElement>& fresh) {
    if (!t.gameObject().activeInHierarchy()) {
        clearMarksBelow(t);
        return;
    }
    const std::uint8_t marks = t.changeMarks();
    t.watchChanges();
    const int index = static_cast<int>(nodes_.size());
    const Node* was = kept >= 0 ? &keptNodes_[static_cast<std::size_t>(kept)] : nullptr;
    // Unchanged components keep what was found; new or changed ones are looked at again.
    const bool sameParts = was && !(marks & Transform::kRearranged);
    const bool relayout = !sameParts || moved || (marks & Transform::kMoved);
    Node node;
    if (sameParts) {
        node = *was;
        node.firstGroup = static_cast<int>(groups_.size());
        node.firstGraphic = static_cast<int>(graphics_.size());
        groups_.insert(groups_.end(), keptGroups_.begin() + was->firstGroup,
                       keptGroups_.begin() + was->firstGroup + was->groupCount);
        graphics_.insert(graphics_.end(), keptGraphics_.begin() + was->firstGraphic,
                         keptGraphics_.begin() + was->firstGraphic + was->graphicCount);
    } else {
        node.transform = &t;
        node.id = t.instanceId();
        findComponents(node);
    }
    node.parent = parent;
    node.firstElement = static_cast<int>(fresh.size());
    node.elementCount = node.rect ? node.graphicCount : 0;
    node.tintIndex = -1;
    nodes_.push_back(node);
    if (relayout) layoutNode(index);
    for (int i = 0; i < node.elementCount; ++i) {
        UiElement e;
        e.graphic = graphics_[static_cast<std::size_t>(node.firstGraphic + i)];
        e.canvas = canvas_.get();
        fresh.push_back(std::move(e));
    }
    if (node.button) buttons_.push_back(index);
    int cursor = kept + 1;
    for (Transform* child : t.children())
        collect(*child, index, was ? keptChild(*was, cursor, *child) : -1, relayout, fresh);
    Node& done = nodes_[static_cast<std::size_t>(index)];
    done.end = static_cast<int>(nodes_.size());
    done.elementEnd = static_cast<int>(fresh.size());
}

void CanvasLayout::findComponents(Node& node) {
    node.firstGroup = static_cast<int>(groups_.size());
    node.firstGraphic = static_cast<int>(graphics_.size());
    // The one place the UI components of an object are told apart.
    for (auto& c : node.transform->gameObject().components()) {
        Component* comp = c.get();
        if (auto* r = componentCast<RectTransform>(comp)) {
            node.rect = r;
        } else if (auto* g = componentCast<CanvasGroup>(comp)) {
            if (g->isActiveAndEnabled()) groups_.push_back(g);
        } else if (auto* gr = componentCast<Graphic>(comp)) {
            if (gr->isActiveAndEnabled() && static_cast<int>(graphics_.size()) - node.firstGraphic < kMaxGraphicsPerObject)
                graphics_.push_back(gr);
        } else if (auto* b = componentCast<Button>(comp)) {
            if (b->isActiveAndEnabled() && !node.button) node.button = b;
        }
    }
    node.groupCount = static_cast<int>(groups_.size()) - node.firstGroup;
    node.graphicCount = static_cast<int>(graphics_.size()) - node.firstGraphic;
}

// --- One node ---

void CanvasLayout::layoutNode(int index) {
    ++stats_.nodesLaidOut;
    Node& n = nodes_[static_cast<std::size_t>(index)];
    const Node* parent = n.parent >= 0 ? &nodes_[static_cast<std::size_t>(n.parent)] : nullptr;
    const UiRect parentRect = parent ? parent->rectLocal : UiRect{};
    if (n.rect) {
        n.rect->placeIn(parentRect);
        n.rectLocal = n.rect->rectIn(parentRect);
    } else {
        n.rectLocal = {};
    }
    n.world = parent ? parent->world * localMatrix(*n.transform) : n.transform->localToWorldMatrix();
    const UiRect& r = n.rectLocal;
    const Vec2 local[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    for (int i = 0; i < 4; ++i) n.corners[i] = Vec2(n.world * Vec4(local[i], 0, 1));
    n.center = (n.corners[0] + n.corners[2]) * 0.5f;
    const glm::mat2 axes(n.corners[3] - n.corners[0], n.corners[1] - n.corners[0]);
    n.hittable = std::abs(glm::determinant(axes)) > 1e-9f;
    n.toUnit = n.hittable ? glm::inverse(axes) : glm::mat2(1);
}

// --- Looks ---

void CanvasLayout::refreshLooks(UiElement* mine, std::vector<UiElement>& all) {
    effects_.resize(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        CanvasGroup::Effect group = n.parent >= 0 ? effects_[static_cast<std::size_t>(n.parent)] : CanvasGroup::Effect{};
        for (int g = 0; g < n.groupCount; ++g) group = groups_[static_cast<std::size_t>(n.firstGroup + g)]->below(group);
        effects_[i] = group;
        for (int k = 0; k < n.elementCount; ++k) {
            UiElement& e = mine[n.firstElement + k];
            const Graphic* graphic = e.graphic.get();
            std::copy(std::begin(n.corners), std::end(n.corners), e.corners);
            e.scale = 1;
            e.origin = n.corners[0];
            e.toUnit = n.toUnit;
            e.hittable = n.hittable;
            e.interactable = group.interactable;
            if (!graphic) {  // gone since the layout: draws and catches nothing
                e.color = Color::clear();
                e.raycast = false;
                continue;
            }
            e.color = graphic->color;
            e.color.a *= group.alpha;
            e.raycast = graphic->raycastTarget && group.blocksRaycasts;
        }
    }
    for (int index : buttons_) {
        Node& n = nodes_[static_cast<std::size_t>(index)];
        const Button& button = *n.button;
        // Tint the target graphic, wherever it is drawn; a pressed button also shrinks its subtree a little.
        if (const Graphic* target = button.targetGraphic.get()) {
            const auto at = static_cast<std::size_t>(n.tintIndex);
            if (n.tintIndex < 0 || at >= all.size() || all[at].graphic.get() != target) {
                // Mostly the button's own image; else anywhere in the draw list.
                const auto own = static_cast<int>(mine - all.data()) + n.firstElement;
                n.tintIndex = -1;
                for (int i = own; i < own + n.elementCount && n.tintIndex < 0; ++i)
                    if (all[static_cast<std::size_t>(i)].graphic.get() == target) n.tintIndex = i;
                for (std::size_t i = 0; i < all.size() && n.tintIndex < 0; ++i)
                    if (all[i].graphic.get() == target) n.tintIndex = static_cast<int>(i);
            }
            if (n.tintIndex >= 0) {
                UiElement& e = all[static_cast<std::size_t>(n.tintIndex)];
                e.color = multiply(e.color, button.tint(effects_[static_cast<std::size_t>(index)].interactable));
            }
        }
        if (!button.isPressed() || button.pressedScale == 1) continue;
        for (int i = n.firstElement; i < n.elementEnd; ++i) {
            mine[i].scale *= button.pressedScale;
            for (Vec2& c : mine[i].corners) c = n.center + (c - n.center) * button.pressedScale;
        }
    }
}

}  // namespace eng
