#pragma once
// What one root canvas draws, kept from frame to frame so that a frame where
// nothing changed costs nothing and a change costs only its own subtree:
//   - the tree's active objects, depth first, each with its UI components found
//     once (rect, graphics, canvas groups, button) and its rect, world matrix and
//     screen corners as last laid out;
//   - every one of those transforms watched (Transform change marks): a pose
//     write or a rect change lays out again the subtree below it, and only that;
//   - anything that changes which objects or components take part (activation,
//     a component switched on or off, added or removed, a re-parent, a sibling
//     move) collects the tree again, reusing for every object that did not
//     change what it found and laid out the time before.
// Colours, group alpha, button tints and pressed looks are designer fields that
// change without notice; they are read afresh whenever the draw list is read.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

namespace eng {

class Button;
class Canvas;
class Graphic;
class RectTransform;

// What the layouts did, added up over a world's life: tests and benchmarks
// read it to see that a quiet frame does nothing.
struct UiLayoutStats {
    std::uint64_t collections = 0;   // trees collected again
    std::uint64_t nodesLaidOut = 0;  // objects whose rect and corners were worked out
};

class CanvasLayout {
public:
    CanvasLayout(Canvas& canvas, UiLayoutStats& stats);

    Canvas* canvas() const;

    enum class Result {
        Unchanged,  // nothing to do
        Moved,      // same elements, new geometry: read the looks again
        Rebuilt,    // a new element list in `fresh`
    };
    // Fits the canvas to the screen and catches up with the change marks.
    Result update(Vec2 screen, std::vector<UiElement>& fresh);
    // Forgets what it kept: the next update collects the tree again.
    void invalidate() { built_ = false; }

    // Writes colours, hit flags, tints and pressed looks into this canvas's
    // elements (`mine`, in draw order); button tints may reach any element of `all`.
    void refreshLooks(UiElement* mine, std::vector<UiElement>& all);

private:
    struct Node {
        Transform* transform = nullptr;
        std::uint64_t id = 0;           // the transform's instance id: an address can come back for a new object
        RectTransform* rect = nullptr;  // none: its children are laid out in an empty rect at 0
        Button* button = nullptr;       // the first enabled one
        int parent = -1;
        int end = 0;                    // one past its subtree in nodes_
        int firstGroup = 0, groupCount = 0;      // its enabled canvas groups in groups_
        int firstGraphic = 0, graphicCount = 0;  // its enabled graphics in graphics_
        int firstElement = 0, elementCount = 0, elementEnd = 0;  // own and subtree elements
        int tintIndex = -1;             // where its button's target graphic was last found in the draw list
        UiRect rectLocal;               // own rect, local units
        Mat4 world{1};
        Vec2 corners[4];                // screen pixels, as UiElement::corners
        Vec2 center{0};
        glm::mat2 toUnit{1};
        bool hittable = false;
    };

    void rebuild(std::vector<UiElement>& fresh);
    // `kept`: the same object's node of the last collection, or -1; `moved`: an ancestor was laid out again.
    void collect(Transform& t, int parent, int kept, bool moved, std::vector<UiElement>& fresh);
    void findComponents(Node& node);
    int keptChild(const Node& keptParent, int& cursor, const Transform& child) const;
    bool catchUp();  // false: the tree must be collected again
    bool childrenStillKept(int index);
    void layoutNode(int index);
    static void clearMarksBelow(Transform& t);

    Ref<Canvas> canvas_;
    UiLayoutStats& stats_;
    std::vector<Node> nodes_;
    std::vector<CanvasGroup*> groups_;
    std::vector<Graphic*> graphics_;
    std::vector<Node> keptNodes_;  // the last collection's, while collecting again
    std::vector<CanvasGroup*> keptGroups_;
    std::vector<Graphic*> keptGraphics_;
    std::vector<int> buttons_;                   // nodes with a button, in draw order
    std::vector<int> visited_;                   // nodes a catch-up went through
    std::vector<CanvasGroup::Effect> effects_;   // per node, during refreshLooks
    Vec2 screen_{0};
    float scale_ = 0;
    bool built_ = false;
};

}  // namespace eng
