#pragma once
// Turns a level's sky number into the sky material's ramp texture and the
// scene's fog colour. An out-of-range sky number falls back to the last sky.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Gradient.h"

namespace game {

class MultiEnv : public eng::ComponentOf<MultiEnv> {
public:
    static constexpr int kRampWidth = 128;  // pixels across the ramp texture
    static constexpr int kRampHeight = 2;

    // --- Designer-set ---
    std::string SkyMat;                // the sky material (a material of the world's library)
    std::vector<eng::Gradient> skys;   // one gradient per sky

    // Gives SkyMat's "_RampTex" the ramp of that sky and the fog its colour at 0.5.
    void Set(int index);
    // A new 128 x 2 texture: column j takes the sky's colour at j / 128.
    eng::TexturePtr CreateRampTexture(int index) const;

    void reflect(eng::Reflector& r) override;
};

}  // namespace game
