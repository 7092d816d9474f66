/*
 * Works out one guide shape from the object's colliders, a sphere taking precedence over a box.
 * The choice is written back to m_Shape and ObjPosition, which are both reflected, so asking for a
 * guide can change the component's own settings.
 */
#include "game/props/DrawGizmose.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace game {

GuideShape DrawGizmose::OnDrawGizmos() {
    GuideShape guide;
    guide.color = color;
    auto* sphere = getComponent<eng::SphereCollider>();
    auto* box = sphere ? nullptr : getComponent<eng::BoxCollider>();
    if (sphere)
        m_Shape = Shape::Sphere;
    else if (box)
        m_Shape = Shape::Box;
    else
        ObjPosition = true;
    guide.shape = m_Shape;

    const eng::Transform& t = transform();
    if (m_Shape == Shape::Box) {
        guide.center = ObjPosition || !box ? t.position() : box->worldCenter();
        // A box of size (2, 1, 1) under local scale (3, 1, 1) gets edges (6, 1, 1); drawn at the
        // object itself it gets the scale alone.
        guide.size = ObjPosition || !box ? t.localScale() : box->size * t.localScale();
    } else {
        guide.center = ObjPosition || !sphere ? t.position() : sphere->worldCenter();
        guide.radius = ObjPosition || !sphere ? 1.0f : sphere->radius;
    }
    return guide;
}

void DrawGizmose::reflect(eng::Reflector& r) {
    r.field("color", color);
    r.field("ObjPosition", ObjPosition);
    r.field("m_Shape", m_Shape);
}

}  // namespace game
