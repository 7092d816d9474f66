#pragma once
// Lets a scene file set the render settings: whenever it is enabled (so also
// when its scene loads) it writes its fields into the world's RenderSettings.
#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/RenderSettings.h"

namespace eng {

class RenderEnvironment : public ComponentOf<RenderEnvironment> {
public:
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.85f, 0.92f, 1.0f};
    float fogStart = 30;
    float fogEnd = 80;
    float fogDensity = 0.015f;
    Color ambientLight{0.55f, 0.55f, 0.6f};
    std::string skyMaterial;  // a material of the MaterialLibrary; empty: no sky

    void apply();

    void onEnable() override { apply(); }
    void reflect(Reflector& r) override;
};

}  // namespace eng
