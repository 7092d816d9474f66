#pragma once
// The rendering quality the game asks for, read by the window's renderer each
// frame. A level is one row of the quality table; the resolution factor is the
// rendering size over the screen's native size, set apart from the level (a
// low battery lowers it without changing the level).
//
//   level  name     scene scale  multisampling  particles drawn
//   0      Low      0.5          off            1 in 2
//   1      Medium   0.75         2x             3 in 4
//   2      High     1.0          4x             all
//
// The scene scale multiplies the resolution factor: a Medium phone at factor
// 0.8 draws its 3D scene at 0.6 of the screen each side. The interface is
// always drawn at the full size, so text stays sharp at every level.
#include <span>
#include <string>

#include "engine/core/World.h"

namespace eng {

struct QualityLevel {
    const char* name;
    float sceneScale;        // of the rendering resolution, each side
    int msaaSamples;         // 0: no multisampling
    float particleFraction;  // share of the live particles drawn, 0..1
};

class QualitySettings : public WorldSystem {
public:
    static std::span<const QualityLevel> levels();

    // Clamped to the table; = the highest level.
    void setLevel(int level);
    int level() const { return level_; }
    const QualityLevel& current() const { return levels()[static_cast<std::size_t>(level_)]; }

    // The rendering resolution over the screen's native one; = 1. Clamped to (0, 1].
    void setResolutionFactor(float factor);
    float resolutionFactor() const { return resolutionFactor_; }

    // The 3D scene's size over the drawable's, each side: the level's scale times the factor.
    float sceneScale() const { return current().sceneScale * resolutionFactor_; }
    // "Medium: scene 0.60, 2x multisampling, 3/4 of the particles", for logs and --help.
    std::string describe() const;

private:
    int level_ = 2;
    float resolutionFactor_ = 1;
};

// The quality settings of a world, made on first use.
QualitySettings& qualitySettings(World& world);

}  // namespace eng
