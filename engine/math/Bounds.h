#pragma once
// Axis-aligned box in world space, metres: what colliders and renderers take up.
#include <limits>

#include "engine/math/Math.h"

namespace eng {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Bounds grown(float margin) const { return {min - Vec3(margin), max + Vec3(margin)}; }

    // A box holding nothing (min above max), which any merge replaces.
    static Bounds empty() {
        const float inf = std::numeric_limits<float>::infinity();
        return {Vec3(inf), Vec3(-inf)};
    }
    bool isEmpty() const { return min.x > max.x; }
    // The smallest box holding both.
    Bounds merged(const Bounds& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        return {glm::min(min, o.min), glm::max(max, o.max)};
    }
};

}  // namespace eng
