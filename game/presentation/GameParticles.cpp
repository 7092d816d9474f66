/*
 * Loads one effect template per particle type and builds the ParticleManager from them. A template
 * that fails to load is logged and left out, so a missing effect does not stop the rest.
 */
#include "game/presentation/GameParticles.h"

#include "engine/core/Log.h"
#include "game/presentation/ParticleManager.h"

namespace game {

// The file name is the enum's name, so renaming a type means renaming its file too.
std::string GameParticles::templatePath(ParticleType type) {
    return std::string("prefabs/particles/") + enumNames(type).nameOf(static_cast<int>(type)) + ".json";
}

std::vector<ParticleClass> GameParticles::particleData(eng::Resources& resources) {
    std::vector<ParticleClass> data;
    // Relies on the types being numbered from 0 without gaps.
    for (int i = 0; i < kParticleTypeCount; ++i) {
        const auto type = static_cast<ParticleType>(i);
        eng::ContentResult loaded = resources.loadTemplate(templatePath(type));
        if (!loaded) {
            eng::log::error("particle effect " + std::string(enumNames(type).nameOf(i)) + " is left out: " +
                            (loaded.error ? loaded.error->text() : templatePath(type) + " did not load"));
            continue;
        }
        ParticleClass entry;
        // Stored with the effect because a skipped type shifts later entries: if type 1 fails,
        // type 2 sits at index 1.
        entry.Type = type;
        entry.Particle = loaded.object;
        data.push_back(std::move(entry));
    }
    return data;
}

eng::GameObject& buildParticleManager(eng::World& world) {
    std::vector<ParticleClass> data = GameParticles::particleData(eng::Resources::of(world));
    // Built whole before it wakes, like a scene object loaded from a file.
    eng::GameObject& root = world.createUnderConstruction("ParticleManager");
    // The list has to be in place before finishConstruction, which is when the manager wakes.
    root.addComponent<ParticleManager>().particleData = std::move(data);
    world.finishConstruction(root);
    return root;
}

}  // namespace game
