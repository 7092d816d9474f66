/*
 * Keeps the quality table and forces a requested level or resolution factor into range as it is
 * stored. That is why current() can index the table without a check of its own.
 */
#include "engine/graphics/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
constexpr QualityLevel kLevels[] = {
    {"Low", 0.5f, 0, 0.5f},
    {"Medium", 0.75f, 2, 0.75f},
    {"High", 1.0f, 4, 1.0f},
};
}  // namespace

std::span<const QualityLevel> QualitySettings::levels() { return kLevels; }

void QualitySettings::setLevel(int level) {
    // A request of -1 becomes row 0 and 7 becomes row 2.
    level_ = std::clamp(level, 0, static_cast<int>(std::size(kLevels)) - 1);
}

void QualitySettings::setResolutionFactor(float factor) {
    // NaN, infinity, zero and negative factors fall back to 1, while 1.5 is cut to 1.
    resolutionFactor_ = std::isfinite(factor) && factor > 0 ? std::min(factor, 1.0f) : 1.0f;
}

std::string QualitySettings::describe() const {
    const QualityLevel& q = current();
    char text[160];
    std::snprintf(text, sizeof text, "%s: scene %.2f of the screen, %s, %d%% of the particles", q.name, sceneScale(),
                  q.msaaSamples > 0 ? (std::to_string(q.msaaSamples) + "x multisampling").c_str() : "no multisampling",
                  static_cast<int>(std::lround(q.particleFraction * 100)));
    return text;
}

QualitySettings& qualitySettings(World& world) { return world.requireSystem<QualitySettings>(); }

}  // namespace eng
