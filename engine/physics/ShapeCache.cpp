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

bool ShapeCache::readInFull(const Collider& c, const Transform& t, Vec3& center, WorldShape& shape, Bounds& box) {
    const LocalShape local = shape_cache::localShapeOf(c);
    const bool sameFields = valid_ && shape_cache::sameFields(local_, local);
    const std::uint64_t version = t.poseVersion();
    if (sameFields && version_ == version) return false;
    version_ = version;
    valid_ = true;

    if (!t.parent()) {
        // Without a parent the columns come from the local rotation and scale alone.
        turns_ = t.turnCount();
        if (sameFields && root_ && shape_cache::sameBits(rotation_, t.localRotation()) &&
            shape_cache::sameBits(scale_, t.localScale())) {
            moveRoot(t, center, box);
            return true;
        }
        local_ = local;
        root_ = true;
        rotation_ = t.localRotation();
        scale_ = t.localScale();
        build(shape_cache::rootMatrix(rotation_, scale_, t.localPosition()), center, shape, box);
        return true;
    }
    // Under a parent they come out of the whole chain: compare them.
    const Mat4 m = worldMatrixOf(t);
    root_ = false;
    if (sameFields && shape_cache::sameBits(column_[0], m[0]) && shape_cache::sameBits(column_[1], m[1]) &&
        shape_cache::sameBits(column_[2], m[2])) {
        center = Vec3(m * Vec4(local.center, 1));
        box = WorldShape::around(center, extent_);
        return true;
    }
    local_ = local;
    build(m, center, shape, box);
    return true;
}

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
