/*
 * Rows run from least to most memory and are picked by RamIndex, so their order matters; the last
 * two are equal, so phones above 4 GB share settings.
 */
#include "game/presentation/PerformanceData.h"

namespace game {

std::array<PerformanceData, 6> performanceProfiles() {
    return {
        PerformanceData(0, 15, false, {30, 30}, {0.5f, 0.6f}),
        PerformanceData(1, 15, false, {30, 60}, {0.6f, 0.7f}),
        PerformanceData(1, 20, false, {30, 60}, {0.7f, 0.8f}),
        PerformanceData(2, 30, true, {30, 60}, {0.8f, 0.9f}),
        PerformanceData(2, 50, true, {60, 60}, {0.9f, 1.0f}),
        PerformanceData(2, 50, true, {60, 60}, {0.9f, 1.0f}),
    };
}

}  // namespace game
