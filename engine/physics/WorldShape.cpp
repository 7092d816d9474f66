#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace eng {

namespace {

float axisLength(const Mat4& m, int i) { return glm::length(Vec3(m[i])); }

}  // namespace

WorldShape WorldShape::box(const Mat4& m, const Vec3& localCenter, const Vec3& size) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = Vec3(m * Vec4(localCenter, 1));
    // Each axis spelt out: this runs for every turned collider at every step.
    auto side = [&](int i, float edge, float& half) {
        const Vec3 column(m[i]);
        const float length = glm::length(column);
        // A zero scale flattens the box; keep a usable axis so the tests stay defined.
        if (length > 1e-12f) {
            s.axis[i] = column / length;
        } else {
            s.axis[i] = Vec3(0);
            s.axis[i][i] = 1;
        }
        half = length * std::abs(edge) * 0.5f;
    };
    side(0, size.x, s.half.x);
    side(1, size.y, s.half.y);
    side(2, size.z, s.half.z);
    return s;
}

WorldShape WorldShape::sphere(const Mat4& m, const Vec3& localCenter, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = Vec3(m * Vec4(localCenter, 1));
    const float scale = std::max({axisLength(m, 0), axisLength(m, 1), axisLength(m, 2)});
    s.radius = std::abs(radius) * scale;
    return s;
}

WorldShape WorldShape::of(const Mat4& m, const LocalShape& local) {
    if (local.kind == Kind::Sphere) return sphere(m, local.center, local.radius);
    return box(m, local.center, local.size);
}

Vec3 WorldShape::extent() const {
    if (kind == Kind::Sphere) return Vec3(radius);
    return glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
}

namespace {

bool sphereSphere(const WorldShape& a, const WorldShape& b) {
    const Vec3 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

bool sphereBox(const WorldShape& sphere, const WorldShape& box) {
    // Distance from the sphere's centre to the closest point of the box.
    const Vec3 d = sphere.center - box.center;
    Vec3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        const float along = std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
        closest += box.axis[i] * along;
    }
    const Vec3 gap = sphere.center - closest;
    return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

// Half the length of the box's shadow on the line through `l`.
float reach(const WorldShape& box, const Vec3& l) {
    return box.half[0] * std::abs(glm::dot(box.axis[0], l)) + box.half[1] * std::abs(glm::dot(box.axis[1], l)) +
           box.half[2] * std::abs(glm::dot(box.axis[2], l));
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float largest(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Unit axes at right angles, as far as rounding a turn leaves them (not skewed).
bool orthonormal(const WorldShape& box) {
    constexpr float kSlack = 1e-6f;
    const Vec3 &x = box.axis[0], &y = box.axis[1], &z = box.axis[2];
    return std::abs(glm::dot(x, x) - 1) <= kSlack && std::abs(glm::dot(y, y) - 1) <= kSlack &&
           std::abs(glm::dot(z, z) - 1) <= kSlack && std::abs(glm::dot(x, y)) <= kSlack &&
           std::abs(glm::dot(y, z)) <= kSlack && std::abs(glm::dot(z, x)) <= kSlack;
}

// The point of `a` nearest b's centre lies inside `b` by `margin` along b's axes.
bool nearestPointDeepInside(const WorldShape& a, const WorldShape& b, float margin) {
    const Vec3 toB = b.center - a.center;
    const Vec3 p = a.center + a.axis[0] * std::clamp(glm::dot(toB, a.axis[0]), -a.half.x, a.half.x) +
                   a.axis[1] * std::clamp(glm::dot(toB, a.axis[1]), -a.half.y, a.half.y) +
                   a.axis[2] * std::clamp(glm::dot(toB, a.axis[2]), -a.half.z, a.half.z);
    const Vec3 d = p - b.center;
    return std::abs(glm::dot(d, b.axis[0])) <= b.half.x - margin &&
           std::abs(glm::dot(d, b.axis[1])) <= b.half.y - margin &&
           std::abs(glm::dot(d, b.axis[2])) <= b.half.z - margin && orthonormal(b);
}

bool boxBox(const WorldShape& a, const WorldShape& b) {
    const Vec3 between = b.center - a.center;
    if (a.onWorldAxes() && b.onWorldAxes() && finite(between)) return alignedBoxesOverlap(a, b);
    // Turned cakes in a gate: a point of one box deep inside the other proves the
    // overlap. Along any axis that point's offset from its own box's centre is within
    // that box's reach and its offset from the other's within the other's reach less
    // the margin, so no axis of the full test separates them. The margin is at least
    // thirty times what rounding (and axes a hair off square) can move either side,
    // so the answer is the full test's in every case, touching ones included.
    const float halves[] = {a.half.x, a.half.y, a.half.z, b.half.x, b.half.y, b.half.z};
    const float margin = 1e-4f * (halves[0] + halves[1] + halves[2] + halves[3] + halves[4] + halves[5] + largest(between)) +
                         1e-5f * (largest(a.center) + largest(b.center)) + 1e-30f;
    if (*std::min_element(std::begin(halves), std::end(halves)) >= 0 && std::isfinite(margin) &&
        (nearestPointDeepInside(a, b, margin) || nearestPointDeepInside(b, a, margin)))
        return true;
    return boxesOverlapBySeparatingAxes(a, b);
}

}  // namespace

bool boxesOverlapBySeparatingAxes(const WorldShape& a, const WorldShape& b) {
    const Vec3 between = b.center - a.center;
    // Separating axis test in world space, so it also holds for boxes that a
    // scaled and turned parent skews: the face normals of each box, then the
    // cross products of their edges. Separation along any axis is proof; edge
    // pairs too close to parallel give no usable axis and are covered by the faces.
    auto separatedAlong = [&](const Vec3& axis) {
        const float length = glm::length(axis);
        if (length < 1e-6f) return false;
        const Vec3 l = axis / length;
        return std::abs(glm::dot(between, l)) > reach(a, l) + reach(b, l);
    };
    for (const WorldShape* box : {&a, &b})
        for (int i = 0; i < 3; ++i)
            if (separatedAlong(glm::cross(box->axis[(i + 1) % 3], box->axis[(i + 2) % 3]))) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separatedAlong(glm::cross(a.axis[i], b.axis[j]))) return false;
    return true;
}

bool WorldShape::onWorldAxes() const {
    // Bit for bit: a -0 component takes the long way.
    static constexpr float kWorldAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    static_assert(sizeof(axis) == sizeof(kWorldAxes));
    return kind == Kind::Box && std::memcmp(axis, kWorldAxes, sizeof kWorldAxes) == 0 && finite(half);
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return sphereSphere(a, b);
    if (a.kind == K::Sphere) return sphereBox(a, b);
    if (b.kind == K::Sphere) return sphereBox(b, a);
    return boxBox(a, b);
}

namespace {

std::optional<RayHit> rayBox(const WorldShape& box, const Vec3& origin, const Vec3& dir, float maxDistance) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    bool inside = true;
    const Vec3 rel = origin - box.center;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, box.axis[i]);
        const float d = glm::dot(dir, box.axis[i]);
        const float h = box.half[i];
        if (std::abs(o) > h) inside = false;
        if (std::abs(d) < 1e-12f) {
            if (std::abs(o) > h) return std::nullopt;  // parallel to this slab and outside it
            continue;
        }
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        float sign = -1;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (inside || enterAxis < 0 || enter < 0 || enter > maxDistance) return std::nullopt;
    return RayHit{enter, box.axis[enterAxis] * enterSign};
}

std::optional<RayHit> raySphere(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance) {
    const Vec3 m = origin - s.center;
    const float c = glm::dot(m, m) - s.radius * s.radius;
    if (c <= 0) return std::nullopt;  // starts inside
    const float b = glm::dot(m, dir);
    if (b > 0) return std::nullopt;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    const Vec3 n = origin + dir * t - s.center;
    const float len = glm::length(n);
    return RayHit{t, len > 0 ? n / len : -dir};
}

}  // namespace

std::optional<RayHit> intersectRay(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection,
                                   float maxDistance) {
    if (shape.kind == WorldShape::Kind::Sphere) return raySphere(shape, origin, unitDirection, maxDistance);
    return rayBox(shape, origin, unitDirection, maxDistance);
}

}  // namespace eng
