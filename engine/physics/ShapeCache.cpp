#include "engine/physics/ShapeCache.h"

#include "engine/physics/ShapeCacheRead.h"

namespace eng {

Mat4 worldMatrixOf(const Transform& t) {
    using namespace shape_cache;
    const Mat4 m = rootMatrix(t.localRotation(), t.localScale(), t.localPosition());
    return t.parent() ? worldMatrixOf(*t.parent()) * m : m;
}

bool ShapeCache::current(const Collider& c) const { return current(c, c.transform()); }

bool ShapeCache::read(const Collider& c, WorldShape& shape, Bounds& box) { return read(c, c.transform(), shape, box); }

void ShapeCache::build(const Mat4& m, Vec3& center, WorldShape& shape, Bounds& box) {
    shape = WorldShape::of(m, local_);
    extent_ = shape.extent();
    aligned_ = shape.onWorldAxes();
    box = shape.around(extent_);
    center = shape.center;
    for (int i = 0; i < 3; ++i) column_[i] = m[i];
    centerXY_ = Vec3(column_[0]) * local_.center.x + Vec3(column_[1]) * local_.center.y;
    centerZ_ = Vec3(column_[2]) * local_.center.z;
}

}  // namespace eng
