// Cost of placing one cake from the shipped cake template, as the stack's
// AddCakes and every level's loose cakes do: the clone, its waking up (which
// makes the parts a fresh cake shows) and, at the end of a frame, its removal.
// Batches of 100 cakes in a world of their own; the figure is per cake.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/runtime/EngineSetup.h"
#include "game/GameModule.h"

namespace {

void BM_CloneCake(benchmark::State& state) {
    eng::log::setMinimumLevel(eng::log::Level::Error);
    eng::registerEngineComponents(eng::ComponentRegistry::instance());
    game::registerGameComponents(eng::ComponentRegistry::instance());
    eng::World world;
    eng::materialLibrary(world).loadFile(std::string(SUGARLINE_CONTENT_DIR) + "/materials.json");
    eng::Resources& resources = eng::Resources::of(world);
    resources.setContentRoot(SUGARLINE_CONTENT_DIR);
    const eng::ContentResult cake = resources.loadTemplate("prefabs/cake.json");
    if (!cake) {
        state.SkipWithError("prefabs/cake.json does not load");
        return;
    }
    constexpr int kBatch = 100;
    std::vector<eng::GameObject*> placed(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) placed[i] = &resources.instantiate(*cake.object);
        for (eng::GameObject* o : placed) world.destroy(*o);
        world.step(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CloneCake)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
