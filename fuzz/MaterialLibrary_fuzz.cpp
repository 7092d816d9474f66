// One material file read into a world's library, as the game reads
// content/materials.json. Every problem comes back as a message naming the file;
// every material the library then lists can be fetched with its textures.
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    constexpr const char* kSource = "materials.json";

    eng::World world;
    eng::MaterialLibrary& library = eng::materialLibrary(world);
    for (const std::string& problem : library.loadText(fuzz::text(data, size), kSource))
        if (problem.rfind(kSource, 0) != 0) fuzz::broken("a problem that does not name the file: " + problem);
    for (const std::string& name : library.materialNames()) {
        eng::MaterialPtr material = library.material(name);
        if (!material) fuzz::broken("listed material '" + name + "' cannot be fetched");
        for (const auto& [property, texture] : material->textures())
            if (texture && (texture->width() <= 0 || texture->height() <= 0))
                fuzz::broken("material '" + name + "' has an empty texture " + property);
    }
    return 0;
}
