#pragma once
// The scene's look that no single object owns: fog, ambient light and the sky.
// The sky material's "_RampTex" paints the background: its left column at the
// bottom of the view sphere, the middle at the horizon, the right at the top,
// so a fog colour taken from the middle of the ramp melts the far track into
// the horizon.
#include "engine/core/World.h"
#include "engine/graphics/Material.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };
SL_ENUM_NAMES(FogMode, "Linear", "Exponential", "ExponentialSquared")

class RenderSettings : public WorldSystem {
public:
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.85f, 0.92f, 1.0f};
    float fogStart = 30;        // Linear: fog begins this far from the camera (world units)
    float fogEnd = 80;          // Linear: fully fogged from here
    float fogDensity = 0.015f;  // Exponential modes, per world unit
    Color ambientLight{0.55f, 0.55f, 0.6f};
    MaterialPtr skyMaterial;    // none: the camera's background colour
};

// The render settings of a world, made on first use.
RenderSettings& renderSettings(World& world);

}  // namespace eng
