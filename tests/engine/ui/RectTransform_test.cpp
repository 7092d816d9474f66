/*
 * Checks that a RectTransform keeps three views of one placement in step: the anchored position,
 * the transform's local position and the rectangle in screen pixels. The tests write through one
 * of them, or change the parent, and read the others back. Most of the elements hang under a fixed
 * panel, whose known edges make the expected numbers easy to work out by hand. The last test
 * writes the fields by name through a Reflector instead of the setters.
 */
#include "engine/ui/RectTransform.h"

#include "UiFixture.h"

using eng::RectTransform;
using eng::UiRect;
using eng::Vec2;
using eng::Vec3;

namespace {

// Compares each axis on its own and names the quantity and the table row, so a failure inside the
// loop can be traced to its case.
void expectNear(Vec2 a, Vec2 b, const char* what, int row) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what << " row " << row;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what << " row " << row;
}

struct RectTransformTest : test::UiFixture {
    // A 400 x 200 panel in the middle of the screen (screen centre 540, 960).
    eng::GameObject& panel = element("Panel", {0, 0}, {400, 200});
    // Declared after `panel` because members are initialised in order and this one reads it. At
    // scale 1 the panel covers x 340 to 740 and y 860 to 1060 on the screen.
    RectTransform& panelRect = *panel.getComponent<RectTransform>();
};

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRect) {
    struct Row {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vec2 local, rectMin, rectSize, screenMin;
    };
    // The local position is the anchor point in the parent's centred space plus the anchored
    // offset. In the second row that is (-200, -100) + (10, 20) = (-190, -80), and the screen
    // minimum is (540 - 190, 960 - 80) = (350, 880). With stretched anchors the size is the
    // anchored span plus sizeDelta, so 400 - 20 = 380 in the fourth row.
    const Row rows[] = {
        // centred 100 x 50
        {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {0, 0}, {-50, -25}, {100, 50}, {490, 935}},
        // bottom-left corner, pivot at its own corner, nudged in
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80}, {0, 0}, {100, 50}, {350, 880}},
        // top-right corner, pivot at its own top-right
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {190, 90}, {-100, -50}, {100, 50}, {630, 1000}},
        // stretched over the parent with a 10 unit margin
        {{0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {0, 0}, {-190, -90}, {380, 180}, {350, 870}},
        // a bar along the top edge, hanging from it
        {{0, 1}, {1, 1}, {.5f, 1}, {0, 40}, {0, 0}, {0, 100}, {-200, -40}, {400, 40}, {340, 1020}},
    };
    int i = 0;
    for (const Row& r : rows) {
        auto& go = element("Child" + std::to_string(i), {0, 0}, r.sizeDelta, &panel);
        auto& rt = *go.getComponent<RectTransform>();
        rt.setAnchors(r.anchorMin, r.anchorMax);
        rt.setPivot(r.pivot);
        rt.setAnchoredPosition(r.anchored);
        // Read straight after the setters with no frame() between, so they have to take effect at
        // once.
        expectNear(Vec2(go.transform().localPosition()), r.local, "local", i);
        expectNear(rt.rect().min, r.rectMin, "rect min", i);
        expectNear(rt.rect().size, r.rectSize, "rect size", i);
        expectNear(rt.screenRect().min, r.screenMin, "screen min", i);
        expectNear(rt.screenRect().size, r.rectSize, "screen size", i);  // scale 1 at the reference screen
        ++i;
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionWhenTheParentResizes) {
    auto& corner = element("Corner", {0, 0}, {100, 50}, &panel);
    auto& rt = *corner.getComponent<RectTransform>();
    rt.setAnchors({1, 1}, {1, 1});
    rt.setPivot({1, 1});
    rt.setAnchoredPosition({-10, -10});
    panelRect.setSizeDelta({600, 300});
    frame();
    // The panel's top-right corner moves from (200, 100) to (300, 150), and the inset of 10 still
    // applies.
    EXPECT_EQ(Vec2(corner.transform().localPosition()), Vec2(290, 140));
    EXPECT_EQ(rt.anchoredPosition(), Vec2(-10, -10));
}

TEST_F(RectTransformTest, WritesToTheLocalPositionAreKept) {
    auto& corner = element("Corner", {0, 0}, {100, 50}, &panel);
    auto& rt = *corner.getComponent<RectTransform>();
    rt.setAnchors({1, 1}, {1, 1});
    corner.transform().setLocalPosition({5, 6, 0});
    // The anchored position is worked back from the written one: the anchor is at (200, 100), so 5
    // - 200 = -195 and 6 - 100 = -94. The frame after it must not put the old place back.
    EXPECT_EQ(rt.anchoredPosition(), Vec2(-195, -94));
    frame();
    EXPECT_EQ(corner.transform().localPosition(), Vec3(5, 6, 0));
    // A world position write (a coin flying to a screen point) lands in pixels.
    corner.transform().setPosition({100, 200, 0});
    frame();
    EXPECT_EQ(corner.transform().position(), Vec3(100, 200, 0));
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceOrTheAnchoredPosition) {
    auto& other = element("Other", {300, 400}, {100, 100});
    auto& item = element("Item", {0, 0}, {20, 20}, &panel);
    auto& rt = *item.getComponent<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setAnchoredPosition({10, 10});
    // Taken by value before the move. The item sits 10 units in from the panel's lower-left
    // corner, at (350, 870).
    const Vec3 onScreen = item.transform().position();

    item.transform().setParent(&other.transform(), /*keepWorld=*/true);
    frame();
    EXPECT_EQ(item.transform().position(), onScreen);

    // Keeping the screen place had to change this value. Other's lower-left corner is at (790,
    // 1310), so the item is now at (-440, -440) from its anchor.
    const Vec2 anchored = rt.anchoredPosition();
    // Without keepWorld the roles swap: the anchored position holds and the screen place changes
    // with the new parent.
    item.transform().setParent(&panel.transform(), /*keepWorld=*/false);
    frame();
    EXPECT_EQ(rt.anchoredPosition(), anchored);

    // A clone under another parent keeps the anchored position too.
    auto& copy = world.instantiate(item, &other.transform());
    frame();
    EXPECT_EQ(copy.getComponent<RectTransform>()->anchoredPosition(), anchored);
    // Equal offsets from the corners of two different parents give two different screen places.
    EXPECT_NE(copy.transform().position(), item.transform().position());
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheLocalSpaceOfARotatedScaledRect) {
    panel.transform().setLocalEulerAngles({0, 0, 90});
    panel.transform().setLocalScale({2, 2, 1});
    frame();
    Vec2 local;
    // Undoing the quarter turn takes the offset (0, 100) to (100, 0), and undoing the scale of 2
    // leaves (50, 0).
    ASSERT_TRUE(panelRect.screenToLocal({540, 960 + 100}, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);  // +x of the panel points up the screen
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // After the turn the panel's 200 unit side lies along the screen's x axis. Doubled, it reaches
    // 200 pixels either way from the centre, so 150 is inside and 250 outside.
    EXPECT_TRUE(panelRect.containsScreenPoint({540 + 150, 960}));   // 200 tall after turning, x2
    EXPECT_FALSE(panelRect.containsScreenPoint({540 + 250, 960}));
    // A zero scale flattens the x axis, so no single local point matches a screen point and the
    // mapping has to report failure.
    panel.transform().setLocalScale({0, 2, 1});
    EXPECT_FALSE(panelRect.screenToLocal({540, 960}, local));
}

namespace {
// Writes one Vec2 field the way the content loader does.
struct WriteVec2 final : eng::Reflector {
    // Only the pointer is kept, so the name must outlive the writer; the tests pass string
    // literals.
    const char* target;
    Vec2 written;
    WriteVec2(const char* t, Vec2 v) : target(t), written(v) {}
    // The other field kinds are left alone, so one reflect() pass changes at most the Vec2 fields
    // called `target`.
    void value(const char*, int&, const eng::FieldRange&) override {}
    void value(const char*, float&, const eng::FieldRange&) override {}
    void value(const char*, bool&) override {}
    void value(const char*, std::string&) override {}
    void value(const char* name, Vec2& v) override {
        // Building a string compares the characters; comparing the two pointers would depend on
        // where the literals are stored.
        if (std::string(name) == target) v = written;
    }
    void value(const char*, Vec3&) override {}
    void value(const char*, eng::Vec4&) override {}
    void value(const char*, eng::Quat&) override {}
    void value(const char*, eng::Color&) override {}
    void value(const char*, eng::AnimationCurve&) override {}
    void value(const char*, eng::Gradient&) override {}
    void enumValue(const char*, int&, const eng::EnumNames&) override {}
    void reference(const char*, eng::RefAccess&) override {}
    void array(const char*, eng::ArrayAccess&) override {}
    void record(const char*, eng::RecordAccess&) override {}
};
}  // namespace

TEST_F(RectTransformTest, LoadedAnchoredPositionsPlaceTheObjectWhenItIsFinished) {
    // The object stays under construction while its fields are written one pass at a time. The
    // placement is checked right after finishConstruction(), before any frame.
    auto& go = world.createUnderConstruction("Loaded", &panel.transform());
    auto& rt = go.addComponent<RectTransform>();
    WriteVec2 anchors("anchorMin", {1, 1});
    rt.reflect(anchors);
    WriteVec2 anchorsMax("anchorMax", {1, 1});
    rt.reflect(anchorsMax);
    WriteVec2 at("anchoredPosition", {-30, -40});
    rt.reflect(at);
    world.finishConstruction(go);
    // The anchor at (200, 100) plus (-30, -40).
    EXPECT_EQ(Vec2(go.transform().localPosition()), Vec2(170, 60));  // top-right of the panel, moved in
    frame();

    WriteVec2 again("anchoredPosition", {0, 0});  // a later designer edit moves it too
    rt.reflect(again);
    // The write goes straight into the field without a setter, so the test steps a frame before it
    // expects the object at the anchor itself.
    frame();
    EXPECT_EQ(Vec2(go.transform().localPosition()), Vec2(200, 100));
}
