/*
 * Prepares the two things a running game needs, in two independent steps. One fills a component
 * registry by passing it through each module's own registration function. The other adds the
 * systems to a World in a deliberate order, taking the device profile and the content folder from
 * the setup.
 */
#include "engine/runtime/EngineSetup.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/content/Resources.h"
#include "engine/graphics/CameraBrain.h"
#include "engine/graphics/GraphicsModule.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticlesComponents.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/sound/AudioMixer.h"
#include "engine/sound/SoundComponents.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void registerEngineComponents(ComponentRegistry& registry) {
    registerCoreComponents(registry);
    registerPhysicsComponents(registry);
    registerGraphicsComponents(registry);
    registerUiComponents(registry);
    registerAnimComponents(registry);
    registerParticlesComponents(registry);
    registerSoundComponents(registry);
}

void installStandardSystems(World& world, const EngineSetup& setup) {
    // Order matters inside each frame stage: input before the UI reads it,
    // animation before particles and cameras, audio last.
    if (setup.device) world.addSystem<Device>(*setup.device);
    else world.addSystem<Device>();
    world.requireSystem<Input>();
    world.requireSystem<UiSystem>();
    // A world that already has a Resources system keeps that same object and is only pointed at
    // the new content folder, so whoever added it earlier still holds a valid reference. Adding it
    // here also hands it the world it belongs to.
    if (!world.system<Resources>()) world.addSystem<Resources>(world, setup.contentRoot);
    else world.system<Resources>()->setContentRoot(setup.contentRoot);
    world.requireSystem<Physics>();
    world.requireSystem<TweenSystem>();
    world.requireSystem<AnimatorSystem>();
    world.requireSystem<ParticleSimulation>();
    world.requireSystem<MaterialLibrary>();
    world.requireSystem<RenderSettings>();
    world.requireSystem<CameraBrain>();
    world.requireSystem<AudioMixer>();
}

}  // namespace eng
