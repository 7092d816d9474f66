#pragma once
// Scenes described by a content file: the file's roots become the scene's
// roots each time the scene loads (see Resources::buildScene). A file that
// fails to load is reported in the log and leaves the scene empty.
#include <string>

namespace eng {

class World;

void registerJsonScene(World& world, const std::string& sceneName, const std::string& path);

}  // namespace eng
