// What one carried cake costs: scene objects and heap bytes per cake on the
// stack of the shipped game, fresh from the cake template and after a run of
// gates (fill, bake, cream, cherry, sprinkles), and the one-off cost of the
// cake template itself. Not a timing: the figures are counts, the same on
// every run.
//   bench_game_cake_memory [--cakes N]   (default 30)
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BenchSession.h"
#include "app/GameSession.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/runtime/EngineSetup.h"
#include "game/GameModule.h"
#include "game/cakes/CupReference.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"

namespace {

// Heap bytes in use, as the allocator counts them.
long long heapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

struct Sample {
    std::size_t objects;
    long long bytes;
};

Sample sample(const eng::World& world) { return {world.objectCount(), heapInUse()}; }

// Objects in one cake's own tree: the cake and everything under it.
std::size_t treeSize(const eng::Transform& t) {
    std::size_t n = 1;
    for (const eng::Transform* child : t.children()) n += treeSize(*child);
    return n;
}

// The world's growth per cake added, and the size of the trees of the cakes on the stack.
void report(const char* what, const Sample& before, const Sample& after, int added, const game::CupReference& stack) {
    std::size_t most = 0, all = 0;
    for (const auto& cake : stack.AllObjsToFollow) {
        const std::size_t n = cake ? treeSize(cake->transform()) : 0;
        all += n;
        most = std::max(most, n);
    }
    const auto carried = static_cast<double>(std::max<std::size_t>(1, stack.AllObjsToFollow.size()));
    std::printf("%-24s %7.1f objects and %7.0f bytes more per cake added (%d); %5.1f objects (at most %zu) in the "
                "tree of each of the %zu carried\n",
                what, static_cast<double>(after.objects - before.objects) / added,
                static_cast<double>(after.bytes - before.bytes) / added, added, static_cast<double>(all) / carried,
                most, stack.AllObjsToFollow.size());
}

}  // namespace

int main(int argc, char** argv) {
    int cakes = 30;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cakes") == 0 && i + 1 < argc) {
            cakes = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "game_cake_memory: unknown option '%s' (use --cakes N)\n", argv[i]);
            return 2;
        }
    }
    eng::log::setMinimumLevel(eng::log::Level::Error);
    app::Options o = bench::headlessOptions();
    eng::registerEngineComponents(eng::ComponentRegistry::instance());
    game::registerGameComponents(eng::ComponentRegistry::instance());

    // The cake template and whatever it shares between cakes, loaded once into a
    // world of its own.
    {
        eng::World bare;
        eng::Resources& resources = eng::Resources::of(bare);
        resources.setContentRoot(SUGARLINE_CONTENT_DIR);
        const Sample empty = sample(bare);
        if (!resources.loadTemplate("prefabs/cake.json")) {
            std::fprintf(stderr, "game_cake_memory: prefabs/cake.json does not load\n");
            return 1;
        }
        const Sample loaded = sample(bare);
        std::printf("%-34s %8zu objects  %9lld bytes  once\n", "cake template (shared)",
                    loaded.objects - empty.objects, loaded.bytes - empty.bytes);
    }

    auto session = bench::freshSession(o);
    eng::World& world = session->world();

    // The menu of the first level: the stack is there and the runner stands still,
    // so no gate or loose cake of the track touches the cakes measured.
    world.runFrames(5);
    game::GameManager* gm = game::GameManager::Instance();
    game::CupReference* stack = gm && gm->Player ? gm->Player->CakeRef.get() : nullptr;
    if (!stack) {
        std::fprintf(stderr, "game_cake_memory: the game scene has no cake stack\n");
        return 1;
    }
    world.runFrames(2);
    const Sample before = sample(world);
    stack->AddCakes(cakes);
    // Until the last join's swell has run back to the main cake, 0.1 s per cake.
    const int settle = static_cast<int>((0.1 * (cakes + 1) + 1) * 60);
    world.runFrames(settle);
    const Sample fresh = sample(world);
    report("carried cake, fresh", before, fresh, cakes, *stack);

    // Every cake through the gates of a typical level, one gate per frame.
    using game::ObjectType;
    auto everyCake = [&](auto&& gate) {
        for (const auto& cake : stack->AllObjsToFollow)
            if (cake) gate(*cake);
        world.runFrames(1);
    };
    everyCake([&](game::CupProperties& c) { c.Fill(ObjectType::Good, 10); });
    everyCake([&](game::CupProperties& c) { c.Bake(ObjectType::Good, 10); });
    everyCake([&](game::CupProperties& c) {
        stack->ChangeColor(&c, {1, 0.5f, 0.7f, 1}, ObjectType::Good, game::CupColorLayer::first, 10);
    });
    everyCake([&](game::CupProperties& c) { c.Cherry(ObjectType::Good, 10); });
    everyCake([&](game::CupProperties& c) { c.Sprinkle(ObjectType::Good, 10); });
    world.runFrames(180);  // pulses, spins, labels and particles over
    const Sample decorated = sample(world);
    report("carried cake, decorated", before, decorated, cakes, *stack);

    // What the cakes themselves hold: the memory their removal gives back (the
    // world's lists keep their room, and the shared pools their particles).
    const std::size_t carried = stack->AllObjsToFollow.size();
    for (const auto& cake : stack->AllObjsToFollow)
        if (cake) world.destroy(cake->gameObject());
    world.runFrames(1);
    const Sample gone = sample(world);
    std::printf("%-24s %7.1f objects and %7.0f bytes given back per carried cake destroyed (%zu)\n",
                "carried cake, decorated", static_cast<double>(decorated.objects - gone.objects) / carried,
                static_cast<double>(decorated.bytes - gone.bytes) / carried, carried);
    return 0;
}
