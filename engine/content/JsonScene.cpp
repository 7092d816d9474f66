/*
 * Registers a scene builder that loads a content file through the world's Resources and logs any
 * failure.
 */
#include "engine/content/JsonScene.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace eng {

void registerJsonScene(World& world, const std::string& sceneName, const std::string& path) {
    // Captures copies of both strings, since the builder outlives this call.
    world.registerScene(sceneName, [sceneName, path](World& w) {
        if (auto error = Resources::of(w).buildScene(path))
            log::error("scene '" + sceneName + "' could not be built: " + error->text());
    });
}

}  // namespace eng
