/*
 * Checks that a layout kept between frames shows the same as one built from nothing, and costs
 * less. The first test feeds two identical canvases the same seeded stream of changes and compares
 * what they would draw and hit after each frame. The fixture tests then pin down how much work a
 * given change causes, and that hit tests see changes made since the last frame, including those
 * made to hidden objects.
 */
#include "engine/ui/CanvasLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/math/Random.h"

using eng::GameObject;
using eng::InputEvent;
using eng::Vec2;
using eng::Vec3;

namespace {

// A canvas of panels, rows and leaves, an overlay canvas over it, and a seeded
// stream of the changes play makes to a UI: moves, resizes, re-anchoring,
// activation, re-parenting (also from one canvas to the other), sibling moves,
// components added, switched and removed, objects made and destroyed, colours,
// groups, buttons, canvases shown, hidden and sorted, and new screen sizes.
struct ChangingCanvas {
    eng::World world;
    eng::Input& input = world.addSystem<eng::Input>();
    eng::UiSystem& ui = world.addSystem<eng::UiSystem>();
    GameObject& root = world.createObject("Canvas");
    GameObject& overlayRoot = world.createObject("Overlay");
    // The world owns the objects; an entry has to leave this list before its object is destroyed,
    // since pick and picture follow the pointers.
    std::vector<GameObject*> objects;  // everything under the canvas, in creation order
    // Two instances make the same changes because they start from the same seed and draw
    // everything from here. One extra draw in either would pull them apart.
    eng::Random random{7};
    // Numbers the names and never goes back, so a name is not used again after a destroy and means
    // the same object in both instances.
    int made = 0;

    // Builds 33 objects: two on the overlay, ten for each panel (itself, three rows, six leaves)
    // and the middle panel's holder.
    ChangingCanvas() {
        root.addComponent<eng::Canvas>();
        overlayRoot.addComponent<eng::Canvas>().sortingOrder = 1;
        make(make(overlayRoot.transform(), {0, 400}, {500, 200}).transform(), {100, 0}, {80, 80});
        for (int p = 0; p < 3; ++p) {
            // Panels stand at x -300, 0 and 300; being 280 wide, they leave gaps of 20.
            GameObject& panel = make(root.transform(), {p * 300.0f - 300, 0}, {280, 600});
            // The middle panel's rows hang from an object with no UI parts of its own.
            eng::Transform& holder = p == 1 ? plain(panel.transform()).transform() : panel.transform();
            for (int r = 0; r < 3; ++r) {
                GameObject& row = make(holder, {0, r * 180.0f - 180}, {260, 160});
                for (int l = 0; l < 2; ++l) make(row.transform(), {l * 120.0f - 60, 0}, {100, 100});
            }
        }
        // Lays everything out once, so that the first change already meets a kept layout.
        world.step(1.0f / 60);
    }

    GameObject& make(eng::Transform& parent, Vec2 at, Vec2 size) {
        GameObject& go = world.createObject("N" + std::to_string(made++), &parent);
        auto& rt = go.addComponent<eng::RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(at);
        go.addComponent<eng::Image>();
        objects.push_back(&go);
        return go;
    }

    // Listed in objects like the rest, so a change can pick an object that has neither rect nor
    // image.
    GameObject& plain(eng::Transform& parent) {
        GameObject& go = world.createObject("P" + std::to_string(made++), &parent);
        objects.push_back(&go);
        return go;
    }

    // The upper end of an int range is not drawn, so the index stays below size(). The list cannot
    // run empty, because destroying stops below ten objects.
    GameObject& pick() { return *objects[static_cast<std::size_t>(random.range(0, static_cast<int>(objects.size())))]; }
    // Gives 0, 0.5 or 1, so as a lower anchor it never passes the upper one at 1.
    float anchor() { return static_cast<float>(random.range(0, 3)) * 0.5f; }

    // One change; returns what it did, for the failure message.
    std::string change() {
        GameObject& go = pick();
        eng::Transform& t = go.transform();
        // Draws 0 to 20. 18 has no case of its own and ends in the default, a new screen size.
        const int kind = random.range(0, 21);
        eng::RectTransform* rt = go.getComponent<eng::RectTransform>();
        if (!rt && kind >= 3 && kind <= 5) return "none";  // rect changes need a rect
        switch (kind) {
            case 0:
                t.setLocalPosition(t.localPosition() + Vec3(random.range(-40.0f, 40.0f), random.range(-40.0f, 40.0f), 0));
                return "move " + go.name;
            case 1:
                t.setLocalScale(Vec3(random.range(0.5f, 1.5f)));
                return "scale " + go.name;
            case 2:
                t.setLocalEulerAngles({0, 0, random.range(-30.0f, 30.0f)});
                return "turn " + go.name;
            case 3:
                rt->setSizeDelta({random.range(20.0f, 300.0f), random.range(20.0f, 300.0f)});
                return "resize " + go.name;
            case 4:
                rt->setAnchors({anchor(), anchor()}, {1, 1});
                return "anchor " + go.name;
            case 5:
                rt->setPivot({anchor(), anchor()});
                return "pivot " + go.name;
            case 6:
                go.setActive(!go.activeSelf());
                return "toggle " + go.name;
            case 7:
            case 8: {
                GameObject& to = pick();
                // A parent taken from below t would close a loop in the tree. The second argument
                // of setParent is drawn too, so both of its modes are used.
                if (to.transform().isChildOf(t)) return "none";
                t.setParent(&to.transform(), random.range(0, 2) == 1);
                return "re-parent " + go.name + " under " + to.name;
            }
            case 9:
                t.setSiblingIndex(random.range(0, 3));
                return "sibling " + go.name;
            case 10:
                // An object without an image is left alone, though the text still names it.
                if (auto* image = go.getComponent<eng::Image>()) image->setEnabled(!image->enabled());
                return "switch image " + go.name;
            case 11:
                if (auto* image = go.getComponent<eng::Image>()) eng::destroy(*image);
                else go.addComponent<eng::Image>();
                return "image in or out " + go.name;
            case 12:
                make(t, {random.range(-50.0f, 50.0f), 0}, {60, 60});
                return "child of " + go.name;
            case 17:
                // Puts a drawn object below one with no UI parts, so the layout has to look
                // through the gap.
                make(plain(t).transform(), {random.range(-50.0f, 50.0f), 0}, {60, 60});
                return "plain child with a child of " + go.name;
            case 13:
                // Only childless objects go, because destroying a parent would leave pointers to
                // its children in the list.
                if (t.childCount() > 0 || objects.size() < 10) return "none";  // keep the canvas busy
                std::erase(objects, &go);
                eng::destroy(go);
                return "destroy " + go.name;
            case 14:
                if (auto* image = go.getComponent<eng::Image>()) image->color = {random.value(), 0.5f, 0.5f, 1};
                return "colour " + go.name;
            case 15:
                if (auto* group = go.getComponent<eng::CanvasGroup>()) group->setEnabled(!group->enabled());
                else go.addComponent<eng::CanvasGroup>().setAlpha(0.5f);
                return "group " + go.name;
            case 16:
                if (auto* button = go.getComponent<eng::Button>()) button->interactable = !button->interactable;
                else go.addComponent<eng::Button>();
                return "button " + go.name;
            case 19: {
                eng::Canvas& overlay = *overlayRoot.getComponent<eng::Canvas>();
                overlay.sortingOrder = overlay.sortingOrder == 1 ? -1 : 1;
                return "overlay sorted " + std::to_string(overlay.sortingOrder);
            }
            case 20:
                overlayRoot.setActive(!overlayRoot.activeSelf());
                return "overlay shown or hidden";
            default:
                // Width is 720 or 1080 and height 1280, 1600 or 1920; the draw may repeat the
                // current size.
                input.queue(InputEvent::screen(random.range(0, 2) ? 720 : 1080, 1280 + random.range(0, 3) * 320));
                return "screen";
        }
    }

    // What a player would see and a hit test would find, independent of object addresses.
    std::vector<std::string> picture() {
        std::vector<std::string> out;
        // Rows keep the order of the elements, so a wrong drawing order also counts as a
        // difference.
        for (const eng::UiElement& e : ui.elements()) {
            const eng::Graphic* g = e.graphic.get();
            std::string row = g ? g->gameObject().name : "gone";
            for (const Vec2& c : e.corners) row += " " + std::to_string(c.x) + "," + std::to_string(c.y);
            // Red is the channel that the colour change varies, and alpha the one that groups
            // scale.
            row += " rgba " + std::to_string(e.color.r) + "," + std::to_string(e.color.a) + " s" + std::to_string(e.scale);
            row += e.raycast ? " R" : "";
            row += e.interactable ? " I" : "";
            row += e.hittable ? " H" : "";
            out.push_back(row);
        }
        // Hidden objects are listed too, so a position that went wrong out of sight shows at once.
        for (const GameObject* o : objects) {
            const Vec3 p = o->transform().localPosition();
            out.push_back(o->name + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
        }
        return out;
    }
};

}  // namespace

TEST(CanvasLayout, AKeptLayoutShowsWhatAFreshOneShowsAfterEveryChange) {
    // Two canvases get the same changes, one to three a frame; one keeps its
    // layout from frame to frame, the other lays out from nothing every time.
    ChangingCanvas kept, fresh;
    for (int step = 0; step < 400; ++step) {
        std::string what;
        for (int n = kept.random.range(1, 4); n > 0; --n) what += kept.change() + "; ";
        // Draws from its own generator, which is in the same state as the other one, so the number
        // of changes and the changes themselves match. The text is kept from one side only, as it
        // holds for both.
        for (int n = fresh.random.range(1, 4); n > 0; --n) fresh.change();
        kept.world.step(1.0f / 60);
        // Forgetting before the step makes this frame lay out from nothing; forgetting again after
        // it leaves no layout for the next changes to build on.
        fresh.ui.forgetLayouts();
        fresh.world.step(1.0f / 60);
        fresh.ui.forgetLayouts();
        // Stops at the first difference, with the changes of that step in the message, since later
        // steps would mostly repeat it.
        ASSERT_EQ(kept.picture(), fresh.picture()) << "step " << step << ": " << what;
    }
    // Without this, a kept layout that collected its trees again on every frame would pass as
    // well.
    EXPECT_LT(kept.ui.layoutStats().collections, fresh.ui.layoutStats().collections);
}

namespace {

// Four objects in three levels: Panel holds Left and Right, and Right holds Icon. The counts
// expected below come from this shape.
struct CanvasLayoutTest : test::UiFixture {
    GameObject& panel = element("Panel", {0, 0}, {600, 600});
    GameObject& left = element("Left", {-150, 0}, {200, 200}, &panel);
    GameObject& right = element("Right", {150, 0}, {200, 200}, &panel);
    GameObject& icon = element("Icon", {0, 0}, {50, 50}, &right);

    // What one frame laid out: trees collected, objects placed.
    std::pair<std::uint64_t, std::uint64_t> frameCost() {
        // Has to be a copy: the counters keep rising, and the cost is the difference across the
        // frame.
        const eng::UiLayoutStats before = ui.layoutStats();
        frame();
        const eng::UiLayoutStats& after = ui.layoutStats();
        return {after.collections - before.collections, after.nodesLaidOut - before.nodesLaidOut};
    }
};

}  // namespace

TEST_F(CanvasLayoutTest, OnlyWhatChangedIsLaidOutAgain) {
    // Takes the first full layout out of the counts, so that the row without a change can expect
    // zero.
    frame();
    struct Row {
        const char* change;
        std::function<void()> apply;
        std::uint64_t collections, laidOut;
    };
    // A placement reaches the changed object and all below it: 1 for Icon, 2 for Right with Icon,
    // 4 for Panel. Hiding, showing or adding a component collects the tree once more but places
    // only what needs it.
    const Row rows[] = {
        {"nothing", [] {}, 0, 0},
        {"a leaf moves", [&] { icon.transform().setLocalPosition({5, 5, 0}); }, 0, 1},
        {"a rect resizes: it and what hangs on it", [&] { right.getComponent<eng::RectTransform>()->setSizeDelta({250, 250}); }, 0, 2},
        {"the panel moves: its whole subtree", [&] { panel.transform().setLocalPosition({10, 0, 0}); }, 0, 4},
        {"a colour changes: no layout", [&] { left.getComponent<eng::Image>()->color = {1, 0, 0, 1}; }, 0, 0},
        {"a leaf is hidden: collected again, nothing moved", [&] { icon.setActive(false); }, 1, 0},
        {"and shown again: only it is placed", [&] { icon.setActive(true); }, 1, 1},
        {"a button is added", [&] { left.addComponent<eng::Button>(); }, 1, 1},
    };
    for (const Row& r : rows) {
        r.apply();
        EXPECT_EQ(frameCost(), std::make_pair(r.collections, r.laidOut)) << r.change;
    }
}

TEST_F(CanvasLayoutTest, HitTestsSeeAChangeMadeInTheSameFrame) {
    // Leaves a layout behind that is out of date as soon as a row changes something.
    frame();
    eng::Image* leftImage = left.getComponent<eng::Image>();
    eng::Image* iconImage = icon.getComponent<eng::Image>();
    struct Row {
        const char* change;
        std::function<void()> apply;
        Vec2 at;
        eng::Graphic* hit;
    };
    // Each row builds on the ones before. Left joins Right and Icon at x 150, then the panel
    // carries them all up to y 500, where it covers y 200 to 800 and leaves 150,0 empty. From
    // there each row removes the front image, and the hit falls to the next one: Left, Icon,
    // Right, Panel.
    const Row rows[] = {
        {"moved under the icon", [&] { left.transform().setLocalPosition({150, 0, 0}); }, {150, 0}, iconImage},
        {"brought to the front", [&] { left.transform().setAsLastSibling(); }, {150, 0}, leftImage},
        {"the panel moves away", [&] { panel.transform().setLocalPosition({0, 500, 0}); }, {150, 0}, nullptr},
        {"found where it went", [] {}, {150, 500}, leftImage},
        {"its image is switched off", [&] { leftImage->setEnabled(false); }, {150, 500}, iconImage},
        {"the icon is hidden", [&] { icon.setActive(false); }, {150, 500}, right.getComponent<eng::Image>()},
        {"the right rect shrinks to nothing", [&] { right.getComponent<eng::RectTransform>()->setSizeDelta({0, 0}); },
         {150, 500}, panel.getComponent<eng::Image>()},
    };
    for (const Row& r : rows) {
        r.apply();  // no frame in between: the hit test lays out what it needs
        EXPECT_EQ(ui.raycast(screenAt(r.at)), r.hit) << r.change;
    }
}

TEST_F(CanvasLayoutTest, AMoveAndARearrangementInOneFrameAreBothSeen) {
    frame();
    left.setActive(false);  // earlier in the tree: the tree is collected again
    // A plain move beside a change that collects the tree; collecting must not lose it, or Right
    // and Icon would be found at their old place.
    right.transform().setLocalPosition({150, 300, 0});
    frame();
    EXPECT_EQ(ui.raycast(screenAt({150, 300})), icon.getComponent<eng::Image>());  // the icon went with its parent
    // Left is hidden, so the hit falls through to the panel behind it.
    EXPECT_EQ(ui.raycast(screenAt({-150, 0})), panel.getComponent<eng::Image>());
}

TEST_F(CanvasLayoutTest, WhatMovedWhileHiddenShowsWhereItIsWhenShownAgain) {
    GameObject& holder = world.createObject("Holder", &right.transform());  // no UI parts of its own
    GameObject& badge = element("Badge", {0, 0}, {40, 40}, &holder);
    frame();
    holder.setActive(false);
    // A frame after each step matters: the hiding, the move and the showing are each met by a
    // separate layout.
    frame();
    // Moves while its branch is hidden, so the change has to be remembered or found again later.
    badge.transform().setLocalPosition({0, 60, 0});
    frame();
    holder.setActive(true);
    frame();
    // Right is at 150,0, so the badge now spans y 40 to 80. At its old place it would end at y 20,
    // and this point would hit Right instead.
    EXPECT_EQ(ui.raycast(screenAt({150, 60})), badge.getComponent<eng::Image>());
}
