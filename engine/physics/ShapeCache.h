#pragma once
// A collider's world volume kept from one physics read to the next, with what it
// was built from, so that reading it again redoes only what changed:
// - nothing, when neither the transform's world pose (its poseVersion) nor the
//   collider's fields changed: a resting prop;
// - the centre and the bounds, when the world matrix kept its rotation and scale:
//   a cake running along the track keeps its axes, half extents and bounds extent;
// - the whole volume otherwise.
// Every way ends with the same bits as building the volume afresh.
#include <cstdint>

#include "engine/physics/WorldShape.h"

namespace eng {

class Collider;
class Transform;

// The transform's matrix built level by level from rotation, scale and position:
// the same result as Transform::localToWorldMatrix without its matrix products
// at each level, which matters when every moving collider is read every step.
Mat4 worldMatrixOf(const Transform& t);

class ShapeCache {
public:
    // Brings `shape` and `box` (as this cache last left them) up to date with the
    // collider's transform and fields; false when nothing needed doing.
    bool read(const Collider& c, WorldShape& shape, Bounds& box);
    // The same, given the collider's own transform (which a caller may keep at hand).
    // Inline (ShapeCacheRead.h): the step reads every moving collider at every step.
    inline bool read(const Collider& c, const Transform& t, WorldShape& shape, Bounds& box);
    // The same with the volume's centre kept apart from the rest of `shape`: a
    // read that finds the axes unchanged writes only `center` and `box`, and
    // leaves `shape.center` as it was. The step keeps the centre with the bounds
    // it reads every step and the rest of the volume, which pair tests alone
    // read, out of the way.
    inline bool read(const Collider& c, const Transform& t, Vec3& center, WorldShape& shape, Bounds& box);
    // True when a read would find nothing to do.
    bool current(const Collider& c) const;
    inline bool current(const Collider& c, const Transform& t) const;
    void forget() { valid_ = aligned_ = false; }  // the next read builds the volume afresh
    bool alignedBox() const { return aligned_; }   // the shape is a box onWorldAxes()

private:
    bool sameLocal(const Collider& c) const;  // inline (ShapeCacheRead.h)
    // The rest of read(), out of line, so the step's common case stays short:
    // the fields as kept but the pose moved (`version` is its new poseVersion)...
    bool readMoved(const Transform& t, std::uint64_t version, Vec3& center, WorldShape& shape, Bounds& box);
    // ...and the fields changed, or never read.
    bool readInFull(const Collider& c, const Transform& t, Vec3& center, WorldShape& shape, Bounds& box);
    void moveRoot(const Transform& t, Vec3& center, Bounds& box) const;  // inline (ShapeCacheRead.h)
    void build(const Mat4& m, Vec3& center, WorldShape& shape, Bounds& box);

    // What a moving root's read uses first; the rest only when something turned.
    bool valid_ = false;
    bool aligned_ = false;
    bool root_ = false;          // read without a parent: rotation_ and scale_ gave the columns
    std::uint32_t turns_ = 0;    // a root's turnCount when rotation_ and scale_ were last found its own
    std::uint64_t version_ = 0;  // the transform's poseVersion at the read
    LocalShape local_;
    // The parts of the centre that stay while only the position moves, summed
    // as the matrix product sums them: column 0 * x + column 1 * y, column 2 * z.
    Vec3 centerXY_{0}, centerZ_{0};
    Vec3 extent_{0};   // half the size of the bounds
    Quat rotation_{1, 0, 0, 0};
    Vec3 scale_{1};
    Vec4 column_[3];   // the world matrix's rotation-and-scale columns
};

}  // namespace eng
