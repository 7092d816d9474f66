/*
 * Copies a component's fog, ambient and sky fields over the world's shared RenderSettings. The
 * copy is complete, so with several environments the one applied last decides the whole look, and
 * a field changed afterwards needs another apply() to show.
 */
#include "engine/graphics/RenderEnvironment.h"

#include "engine/core/Log.h"
#include "engine/graphics/MaterialLibrary.h"

namespace eng {

void RenderEnvironment::apply() {
    RenderSettings& s = renderSettings(world());
    s.fog = fog;
    s.fogMode = fogMode;
    s.fogColor = fogColor;
    s.fogStart = fogStart;
    s.fogEnd = fogEnd;
    s.fogDensity = fogDensity;
    s.ambientLight = ambientLight;
    // Cleared first, so an empty or unknown name ends with no sky instead of the previous one.
    s.skyMaterial = nullptr;
    if (!skyMaterial.empty()) {
        s.skyMaterial = materialLibrary(world()).material(skyMaterial);
        if (!s.skyMaterial)
            log::error("RenderEnvironment on '" + name() + "': no material named '" + skyMaterial + "' for the sky");
    }
}

void RenderEnvironment::reflect(Reflector& r) {
    r.field("Fog", fog);
    r.field("FogMode", fogMode);
    r.field("FogColor", fogColor);
    r.field("FogStart", fogStart, {0, 100000});
    r.field("FogEnd", fogEnd, {0, 100000});
    r.field("FogDensity", fogDensity, {0, 10});
    r.field("AmbientLight", ambientLight);
    r.field("SkyMaterial", skyMaterial);
}

}  // namespace eng
