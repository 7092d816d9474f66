#pragma once
// Puts a World together the way the game runs it: every engine system in the
// order the frame needs them, and every engine component type registered.
#include <filesystem>
#include <optional>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"

namespace eng {

struct EngineSetup {
    std::filesystem::path contentRoot;      // where templates and levels are read from
    std::optional<DeviceFacts> device;      // a device profile; empty: this machine
};

void registerEngineComponents(ComponentRegistry& registry);

// Adds the systems: device, input, UI (pointer events), resources, physics,
// tweens, animation, particles, cameras, render settings, materials, audio.
void installStandardSystems(World& world, const EngineSetup& setup);

}  // namespace eng
