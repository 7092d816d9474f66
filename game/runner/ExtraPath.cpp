/*
 * Keeps a route of points and samples a closed guide curve through them. For each pair of
 * neighbours the spherical midpoint about the origin sets the bend, Bezier::Control turns it into
 * a control point and Bezier::Curve yields the samples. DrawGuides stores the result in
 * SmoothPoints and turns it into lines and spheres.
 */
#include "game/runner/ExtraPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/runner/Bezier.h"

namespace game {

namespace {

// Spherical interpolation of two position vectors about the origin: the
// direction turns along the great circle, the length goes linearly.
eng::Vec3 slerpPositions(const eng::Vec3& a, const eng::Vec3& b, float t) {
    const float lengthA = glm::length(a), lengthB = glm::length(b);
    // A vector this close to the origin has no usable direction to divide out, so plain
    // interpolation takes over.
    if (lengthA <= 1e-6f || lengthB <= 1e-6f) return eng::math::lerp(a, b, t);
    const eng::Vec3 from = a / lengthA, to = b / lengthB;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float cosine = eng::math::clamp(glm::dot(from, to), -1, 1);
    const float angle = std::acos(cosine);
    const float length = eng::math::lerp(lengthA, lengthB, t);
    // Nearly equal directions leave no reliable rotation axis, so the blended direction is
    // renormalised instead.
    if (angle <= 1e-5f) return eng::math::normalized(eng::math::lerp(from, to, t)) * length;
    eng::Vec3 axis = glm::cross(from, to);
    if (glm::length(axis) <= 1e-6f) {
        // Opposite directions: any great circle will do; take one through a fixed axis.
        axis = glm::cross(from, std::abs(from.x) < 0.9f ? eng::Vec3{1, 0, 0} : eng::Vec3{0, 1, 0});
    }
    axis = glm::normalize(axis);
    const float turn = angle * eng::math::clamp01(t);
    // Rodrigues' rotation of `from` about `axis` (perpendicular to it) by `turn`.
    const eng::Vec3 turned = from * std::cos(turn) + glm::cross(axis, from) * std::sin(turn);
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5 the turn is 45 degrees and the length 3, giving about
    // (2.12, 2.12, 0).
    return turned * length;
}

}  // namespace

void ExtraPath::OnValidate() {
    // Cleared first, so repeated calls replace the route rather than append to it.
    points.clear();
    for (eng::Transform* child : transform().children()) points.emplace_back(child);
}

int ExtraPath::samplesPerSegment() const {
    // The negated test also catches NaN, which would pass a plain `<= 0` check and reach the cast
    // to int.
    if (!(curveDetail > 0)) return 1;
    // A detail of 0.5 gives 2 samples; 0.3 gives 4, since 3.33 is rounded up.
    return std::max(1, static_cast<int>(std::ceil(1.0f / curveDetail)));
}

std::vector<eng::Vec3> ExtraPath::GetEdgePoints(const std::vector<eng::Ref<eng::Transform>>& route) const {
    std::vector<eng::Vec3> positions;
    // Points whose transform is gone are dropped here, so the curve joins the neighbours on either
    // side of the gap.
    for (const auto& point : route)
        if (const eng::Transform* p = point.get()) positions.push_back(p->position());
    std::vector<eng::Vec3> curve;
    const std::size_t n = positions.size();
    const int samples = samplesPerSegment();
    curve.reserve(n * static_cast<std::size_t>(samples));
    for (std::size_t i = 0; i < n; ++i) {
        const eng::Vec3 from = positions[i];
        const eng::Vec3 to = positions[(i + 1) % n];  // the last arc closes the loop
        const eng::Vec3 through = slerpPositions(from, to, 0.5f);
        const eng::Vec3 control = Bezier::Control(from, to, through);
        // t stops short of 1: the end of a segment is the first sample of the next, and including
        // it would store the point twice.
        for (int e = 0; e < samples; ++e)
            curve.push_back(Bezier::Curve(from, control, to, static_cast<float>(e) / static_cast<float>(samples)));
    }
    return curve;
}

ExtraPath::Guides ExtraPath::DrawGuides() {
    SmoothPoints = GetEdgePoints(points);
    if (LiveUpdate) OnValidate();
    const eng::Color blue{0, 0, 1}, black{0, 0, 0}, magenta{1, 0, 1};
    Guides guides;
    for (std::size_t i = 0; i < SmoothPoints.size(); ++i) {
        if (i > 0) guides.lines.push_back({SmoothPoints[i - 1], SmoothPoints[i], blue});
        guides.spheres.push_back({SmoothPoints[i], 0.02f, black});
    }
    for (const auto& point : points)
        if (const eng::Transform* p = point.get()) guides.spheres.push_back({p->position(), 0.2f, magenta});
    return guides;
}

void ExtraPath::awake() {
    if (points.empty()) OnValidate();
}

void ExtraPath::reflect(eng::Reflector& r) {
    r.field("points", points);
    r.field("SmoothPoints", SmoothPoints);
    r.field("LiveUpdate", LiveUpdate);
    r.field("curveDetail", curveDetail, {0.1f, 1});
}

}  // namespace game
