/*
 * Checks where an ExtraPath gets its route and what guide curve it draws through it. OnValidate
 * fills points from the children in child order, GetEdgePoints turns them into a closed loop of
 * sampled arcs, and DrawGuides stores that curve in SmoothPoints and returns lines and spheres for
 * it. Since points is a stored list, children added later are absent until a refresh.
 */
#include "game/runner/ExtraPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/runner/Bezier.h"

using game::Bezier;
using game::ExtraPath;

namespace {

bool near(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(a - b) < 1e-4f; }

struct ExtraPathTest : ::testing::Test {
    eng::World world;
    eng::GameObject& pathObject = world.createObject("SidePath");
    ExtraPath& path = pathObject.addComponent<ExtraPath>();
    std::vector<eng::Transform*> children;

    // May be called again in a test: names continue from the current count, and children keeps
    // creation order for comparison with the route.
    void addPoints(const std::vector<eng::Vec3>& at) {
        for (const eng::Vec3& p : at) {
            eng::Transform& t = world.createObject("P" + std::to_string(children.size()), &pathObject.transform())
                                    .transform();
            t.setPosition(p);
            children.push_back(&t);
        }
    }
    std::vector<eng::Transform*> route() const {
        std::vector<eng::Transform*> out;
        for (const auto& p : path.points) out.push_back(p.get());
        return out;
    }
};

}  // namespace

TEST_F(ExtraPathTest, AnEditTakesTheChildrenInChildOrder) {
    addPoints({{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {1, 0, 3}});
    path.OnValidate();
    EXPECT_EQ(route(), children);
    // Moving child 3 to the front gives 3, 0, 1, 2; moving child 1 to the end then gives 3, 0, 2,
    // 1.
    children[3]->setSiblingIndex(0);
    children[1]->setAsLastSibling();
    path.OnValidate();
    EXPECT_EQ(route(), (std::vector<eng::Transform*>{children[3], children[0], children[2], children[1]}));
}

TEST_F(ExtraPathTest, ContentWithoutPointsTakesTheChildrenWhenItWakes) {
    eng::GameObject& o = world.createObject("Listed");
    // Inactive while it is assembled, so both paths wake with their lists and children in place.
    o.setActive(false);
    eng::Transform& a = world.createObject("A", &o.transform()).transform();
    eng::Transform& b = world.createObject("B", &o.transform()).transform();
    auto& listed = o.addComponent<ExtraPath>();
    listed.points = {&b};  // the content's own list wins
    auto& empty = world.createObject("Empty", &o.transform()).addComponent<ExtraPath>();
    o.setActive(true);
    ASSERT_EQ(listed.points.size(), 1u);
    EXPECT_EQ(listed.points[0].get(), &b);
    EXPECT_TRUE(empty.points.empty()) << "a path without children has no route";
    (void)a;
}

TEST_F(ExtraPathTest, GuideCurveHasCeilOfOneOverDetailSamplesPerSegmentAndClosesTheLoop) {
    addPoints({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    path.OnValidate();
    struct Row {
        float detail;
        int samples;
    };
    // The reciprocal is rounded up: 1 / 0.3 is 3.33, so 4 samples. Three points make three arcs,
    // since the loop closes, hence 12 samples in that row.
    for (const Row row : {Row{0.2f, 5}, Row{0.3f, 4}, Row{1, 1}, Row{0.1f, 10}}) {
        path.curveDetail = row.detail;
        const std::vector<eng::Vec3> curve = path.GetEdgePoints(path.points);
        ASSERT_EQ(curve.size(), 3u * static_cast<std::size_t>(row.samples)) << row.detail;
        for (std::size_t p = 0; p < 3; ++p)  // each arc starts on its route point
            EXPECT_TRUE(near(curve[p * static_cast<std::size_t>(row.samples)], children[p]->position())) << row.detail;
    }
    // Two samples per arc, so indices 4 and 5 belong to the closing arc, and 5 is its middle.
    path.curveDetail = 0.5f;
    const std::vector<eng::Vec3> curve = path.GetEdgePoints(path.points);
    // The last arc runs from the last point back to the first: its middle sample is
    // the quadratic through the halfway slerp of the two positions.
    const eng::Vec3 from = children[2]->position(), to = children[0]->position();
    const eng::Vec3 through = from * 0.5f;  // slerp toward the origin: same direction, half the length
    EXPECT_TRUE(near(curve[5], Bezier::Curve(from, Bezier::Control(from, to, through), to, 0.5f)));
}

TEST_F(ExtraPathTest, GuideCurveBulgesAlongTheGreatCircleBetweenTwoPoints) {
    addPoints({{2, 0, 0}, {0, 0, 2}});
    path.curveDetail = 0.5f;
    path.OnValidate();
    const std::vector<eng::Vec3> curve = path.GetEdgePoints(path.points);
    // Two points still make two arcs, there and back, with two samples each. The chord's middle
    // would be (1, 0, 1), so index 1 tells the bulge from a straight line.
    ASSERT_EQ(curve.size(), 4u);
    // Halfway round the circle of radius 2: through (sqrt2, 0, sqrt2), beyond the chord.
    const float r = std::sqrt(2.0f);
    EXPECT_TRUE(near(curve[1], eng::Vec3{r, 0, r}));
}

TEST_F(ExtraPathTest, GuidesDrawTheCurveAndTheRoutePoints) {
    addPoints({{0, 0, 0}, {0, 0, 2}});
    path.OnValidate();
    path.curveDetail = 0.5f;
    const ExtraPath::Guides guides = path.DrawGuides();
    ASSERT_EQ(path.SmoothPoints.size(), 4u);
    // Four samples are joined by three lines; none is drawn from the last sample back to the
    // first.
    EXPECT_EQ(guides.lines.size(), 3u);
    // Four small spheres for the samples come first, then two larger ones for the route points, so
    // indices 4 and 5 are the route.
    ASSERT_EQ(guides.spheres.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(guides.lines[i].from, path.SmoothPoints[i]));
        EXPECT_TRUE(near(guides.lines[i].to, path.SmoothPoints[i + 1]));
        EXPECT_EQ(guides.lines[i].color, (eng::Color{0, 0, 1}));
    }
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(guides.spheres[i].radius, 0.02f);
    EXPECT_FLOAT_EQ(guides.spheres[4].radius, 0.2f);
    EXPECT_EQ(guides.spheres[5].color, (eng::Color{1, 0, 1}));
    EXPECT_TRUE(near(guides.spheres[5].centre, {0, 0, 2}));
}

TEST_F(ExtraPathTest, LiveUpdateRefreshesTheRouteWhenGuidesAreDrawn) {
    addPoints({{0, 0, 0}, {0, 0, 2}});
    path.OnValidate();
    // Added after OnValidate, so the stored route still has two points.
    addPoints({{1, 0, 3}});
    path.DrawGuides();
    EXPECT_EQ(path.points.size(), 2u);
    path.LiveUpdate = true;
    path.DrawGuides();
    EXPECT_EQ(route(), children);
    // Two old points at the default detail of five samples give 10. A second draw would be needed
    // for the curve to include the new point.
    EXPECT_EQ(path.SmoothPoints.size(), 2u * 5) << "the curve was built from the route before the refresh";
}

TEST_F(ExtraPathTest, MissingPointsAreLeftOutOfTheCurve) {
    addPoints({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    path.OnValidate();
    // The entry stays in the list but is skipped, so the remaining two points give two arcs of
    // five samples.
    path.points[1] = nullptr;
    EXPECT_EQ(path.GetEdgePoints(path.points).size(), 2u * 5);
    EXPECT_TRUE(path.GetEdgePoints({}).empty());
}
