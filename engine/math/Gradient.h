#pragma once
// Colour gradients: colour keys and alpha keys evaluated on their own, then combined.
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    // Most colour keys and most alpha keys a gradient holds; setKeys keeps the first ones given.
    static constexpr std::size_t kMaxKeys = 8;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend);

    Color evaluate(float t) const;  // no keys: white, opaque
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
    GradientMode mode() const { return mode_; }
    // Keeps the first kMaxKeys of each list, clamps times to [0, 1], rounds them to the
    // stored 1/65535 steps and sorts by time.
    void setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    void setMode(GradientMode m) { mode_ = m; }

private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace eng
