// One content file, loaded beside the shipped templates (so "template" keys and
// references into them resolve), then instantiated, described and run for three
// frames. Whatever the bytes, the load ends in a live clone or in one
// ContentError that says why; never a crash, a leak or undefined behaviour.
#include <filesystem>

#include "engine/content/Describe.h"
#include "engine/content/Resources.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/runtime/EngineSetup.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameModule.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kInputFile = "fuzz-input.json";

// A copy of the shipped content: the input is written into it, and the real
// folder is never touched.
const fs::path& contentRoot() {
    static const fs::path root = [] {
        fuzz::quietLog();
        eng::registerEngineComponents(eng::ComponentRegistry::instance());
        game::registerGameComponents(eng::ComponentRegistry::instance());
        const fs::path dir = fuzz::scratchDir("content");
        fs::copy(SUGARLINE_CONTENT_DIR, dir, fs::copy_options::recursive);
        return dir;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = contentRoot();
    fuzz::writeFile(root / kInputFile, data, size);

    eng::World world;
    eng::installStandardSystems(world, {root, eng::Device::profile("mid")});
    eng::ContentResult clone = eng::Resources::of(world).instantiate(kInputFile);
    if (clone) {
        (void)eng::describeText(*clone.object);
        for (int frame = 0; frame < 3; ++frame) world.step(1.0f / 60);
    } else if (!clone.error || clone.error->message.empty()) {
        fuzz::broken("a failed load gave no error");
    }
    return 0;
}
