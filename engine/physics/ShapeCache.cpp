/*
 * Turns a collider's local shape and its transform into a world volume and bounds, and remembers
 * the inputs so that a later read redoes less. readInFull takes the local shape afresh and
 * rebuilds everything. readMoved trusts the stored local shape, so a full read must come first,
 * and it calls build only when the axes differ in their bits.
 */
#include "engine/physics/ShapeCache.h"

#include "engine/physics/ShapeCacheRead.h"

namespace eng {

// Recurses to the root, so each parent's matrix multiplies from the left.
Mat4 worldMatrixOf(const Transform& t) {
    using namespace shape_cache;
    const Mat4 m = rootMatrix(t.localRotation(), t.localScale(), t.localPosition());
    return t.parent() ? worldMatrixOf(*t.parent()) * m : m;
}

bool ShapeCache::current(const Collider& c) const { return current(c, c.transform()); }

bool ShapeCache::read(const Collider& c, WorldShape& shape, Bounds& box) { return read(c, c.transform(), shape, box); }

bool ShapeCache::readMoved(const Transform& t, std::uint64_t version, Vec3& center, WorldShape& shape, Bounds& box) {
    version_ = version;
    if (!t.parent()) {
        // Without a parent the columns come from the local rotation and scale alone.
        turns_ = t.turnCount();
        // With equal rotation and scale only the position can differ, so shape is not written and
        // must still hold the caller's last result.
        if (root_ && shape_cache::sameBits(rotation_, t.localRotation()) &&
            shape_cache::sameBits(scale_, t.localScale())) {
            moveRoot(t, center, box);
            return true;
        }
        root_ = true;
        rotation_ = t.localRotation();
        scale_ = t.localScale();
        build(shape_cache::rootMatrix(rotation_, scale_, t.localPosition()), center, shape, box);
        return true;
    }
    // Under a parent they come out of the whole chain: compare them.
    const Mat4 m = worldMatrixOf(t);
    // rotation_ and scale_ are not updated on this path; clearing the flag forces a rebuild if the
    // parent is later removed.
    root_ = false;
    if (shape_cache::sameBits(column_[0], m[0]) && shape_cache::sameBits(column_[1], m[1]) &&
        shape_cache::sameBits(column_[2], m[2])) {
        center = Vec3(m * Vec4(local_.center, 1));
        box = WorldShape::around(center, extent_);
        return true;
    }
    build(m, center, shape, box);
    return true;
}

bool ShapeCache::readInFull(const Collider& c, const Transform& t, Vec3& center, WorldShape& shape, Bounds& box) {
    local_ = shape_cache::localShapeOf(c);
    valid_ = true;
    version_ = t.poseVersion();
    root_ = !t.parent();
    if (root_) {
        turns_ = t.turnCount();
        rotation_ = t.localRotation();
        scale_ = t.localScale();
        build(shape_cache::rootMatrix(rotation_, scale_, t.localPosition()), center, shape, box);
    } else {
        build(worldMatrixOf(t), center, shape, box);
    }
    return true;
}

void ShapeCache::build(const Mat4& m, Vec3& center, WorldShape& shape, Bounds& box) {
    shape = WorldShape::of(m, local_);
    extent_ = shape.extent();
    aligned_ = shape.onWorldAxes();
    box = shape.around(extent_);
    center = shape.center;
    for (int i = 0; i < 3; ++i) column_[i] = m[i];
    // For a local centre (1, 2, 3) this holds column 0 plus twice column 1, and centerZ_ three
    // times column 2.
    centerXY_ = Vec3(column_[0]) * local_.center.x + Vec3(column_[1]) * local_.center.y;
    centerZ_ = Vec3(column_[2]) * local_.center.z;
}

}  // namespace eng
