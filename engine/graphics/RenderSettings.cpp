/*
 * Looks the settings up as a world system, one set per world.
 */
#include "engine/graphics/RenderSettings.h"

namespace eng {

RenderSettings& renderSettings(World& world) { return world.requireSystem<RenderSettings>(); }

}  // namespace eng
