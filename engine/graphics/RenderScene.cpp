/*
 * Fills a RenderFrame from the world in a fixed order. The camera view comes first because the
 * culling volume is built from it, then the look from the render settings and one light, then the
 * renderers and particles that may touch the view. Culling uses bounding spheres in camera space,
 * so a shape just outside a corner may still be kept.
 */
#include "engine/graphics/RenderScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"

namespace eng {

namespace {

// Keeps a bounding sphere that may touch the view; in camera space with z forward.
class ViewVolume {
public:
    ViewVolume(const CameraView& v) : near_(v.nearClip), far_(v.farClip) {
        // The field of view is the full vertical angle, so half of it gives the slope of the top
        // plane; the aspect ratio widens that for the sides.
        const float tanY = std::tan(v.fieldOfView * kDeg2Rad * 0.5f);
        const float tanX = tanY * static_cast<float>(v.width) / static_cast<float>(v.height);
        // Side planes x = z * tanX and y = z * tanY, as unit normals pointing out.
        sideX_ = Vec2(1, -tanX) / std::sqrt(1 + tanX * tanX);
        // Unit length makes the dot products in touches() true distances. With a slope of 1 the
        // normal is (0.707, -0.707), and a centre at x = 3, z = 1 lies 1.41 outside.
        sideY_ = Vec2(1, -tanY) / std::sqrt(1 + tanY * tanY);
    }
    bool touches(const Vec3& c, float r) const {
        if (c.z + r < near_ || c.z - r > far_) return false;
        // The view is symmetric, so the absolute value tests the left and right planes at once.
        if (std::abs(c.x) * sideX_.x + c.z * sideX_.y > r) return false;
        if (std::abs(c.y) * sideY_.x + c.z * sideY_.y > r) return false;
        return true;
    }

private:
    float near_, far_;
    Vec2 sideX_, sideY_;
};

// The first three columns are the object's scaled axes. Taking the longest keeps the bounding
// sphere large enough under uneven scale.
float maxScale(const Mat4& m) {
    const float sx = glm::length(Vec3(m[0]));
    const float sy = glm::length(Vec3(m[1]));
    const float sz = glm::length(Vec3(m[2]));
    return std::max(sx, std::max(sy, sz));
}

}  // namespace

void sortBackToFront(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

RenderFrame buildRenderFrame(World& world, const Camera& camera) {
    RenderFrame frame;
    const RenderSettings& settings = renderSettings(world);

    frame.hasCamera = true;
    CameraView& view = frame.camera;
    view.position = camera.transform().position();
    view.rotation = camera.transform().rotation();
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    view.fieldOfView = camera.fieldOfView;
    view.nearClip = camera.nearClip;
    view.farClip = camera.farClip;
    view.width = camera.pixelWidth();
    view.height = camera.pixelHeight();

    frame.background = camera.backgroundColor;
    // Without a sky material skyRamp stays null, which means the plain background.
    if (settings.skyMaterial) {
        frame.skyRamp = settings.skyMaterial->getTexture(kRampTexProperty);
        frame.skyTint = settings.skyMaterial->color();
    }
    frame.fog = {settings.fog, settings.fogMode, settings.fogColor, settings.fogStart, settings.fogEnd,
                 settings.fogDensity};
    frame.ambient = settings.ambientLight;
    // The frame holds a single directional light; with none in the world it stays disabled.
    if (Light* light = world.findObjectOfType<Light>()) {
        frame.light = {true, light->direction(), light->color, light->intensity};
    }

    const ViewVolume volume(view);
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        DrawItem item;
        item.world = r->transform().localToWorldMatrix();
        item.shape = r->shape;
        const Vec3 centre = Vec3(view.view * item.world[3]);
        item.depth = centre.z;
        // The sphere reaches the box's corners: half extents of 0.5 give 0.87, and a largest scale
        // of 2 makes that 1.73.
        const float radius = glm::length(r->shape.halfExtents()) * maxScale(item.world);
        // Culled before colours and textures are resolved, so hidden renderers skip that work.
        if (!volume.touches(centre, radius)) continue;

        item.color = r->drawColor();
        item.texture = r->drawTexture();
        // A renderer without a material keeps the item's defaults: untiled texture and lit
        // shading.
        if (const Material* m = r->drawMaterial()) {
            item.uvTransform = {m->mainTextureScale.x, m->mainTextureScale.y, m->mainTextureOffset.x,
                                m->mainTextureOffset.y};
            item.shading = m->shading;
        }
        item.transparent = r->drawsTransparent();
        (item.transparent ? frame.transparent : frame.opaque).push_back(std::move(item));
    }
    sortBackToFront(frame.transparent);

    // Live particles of every playing effect, as camera-facing spots; the
    // backend sorts them far to near.
    for (ParticleSystem* system : world.findObjectsOfType<ParticleSystem>()) {
        for (const Particle& p : system->particles()) {
            const Vec3 at = system->worldPosition(p);
            // The full size serves as radius; a square's corner is only about 0.71 of its size
            // from the centre, so this is a generous bound.
            if (!volume.touches(Vec3(view.view * Vec4(at, 1)), p.size)) continue;
            frame.particles.push_back({at, p.size, p.color});
        }
    }
    return frame;
}

RenderFrame buildRenderFrame(World& world) {
    if (Camera* cam = Camera::main(world)) return buildRenderFrame(world, *cam);
    // hasCamera stays false here, so the backend only clears to black.
    RenderFrame frame;
    frame.background = Color::black();
    return frame;
}

}  // namespace eng
