#pragma once
// A level-editing aid: the guide drawn for an object's trigger volume, a solid
// translucent box or sphere in `color`. Nothing of it runs in the game; the
// window's guide view (`sugarline --guides`, or the G key) asks each one for its
// guide every frame.
//
//   sphere collider on the object   a sphere at its world centre, its radius
//   else a box collider             a box at its world centre, size x local scale
//   neither (ObjPosition becomes true): at the object's position, m_Shape as set,
//                                   a box of its local scale or a sphere of radius 1
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace game {

enum class Shape { Box = 0, Sphere = 1 };
SL_ENUM_NAMES(Shape, "Box", "Sphere")

struct GuideShape {
    Shape shape = Shape::Box;
    eng::Vec3 center{0};  // world position
    eng::Vec3 size{1};    // box edges, world units (Box)
    float radius = 1;     // world units (Sphere)
    eng::Color color{1, 1, 1, 1};
};

class DrawGizmose : public eng::ComponentOf<DrawGizmose> {
public:
    // --- Designer-set ---
    eng::Color color{0, 1, 0, 0.35f};  // = translucent green; the guide's colour
    bool ObjPosition = false;           // = false; true: draw at the object itself instead of at a collider
    Shape m_Shape = Shape::Box;         // the shape when the object has no collider

    // Picks the shape from the object's colliders (updating m_Shape and
    // ObjPosition as it goes) and returns the guide to draw.
    GuideShape OnDrawGizmos();

    void reflect(eng::Reflector& r) override;
};

}  // namespace game
