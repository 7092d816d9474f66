#pragma once
// The scene's directional light: it shines along its object's forward axis.
// With several, the first active one lights the scene.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class Light : public ComponentOf<Light> {
public:
    Color color{1.0f, 0.97f, 0.92f};  // a warm white
    float intensity = 0.75f;           // multiplies color; 0..8

    Vec3 direction() const;  // the way the light travels (world, unit length)

    void reflect(Reflector& r) override;
};

}  // namespace eng
