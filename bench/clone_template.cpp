// Cost of placing a loaded template: World::instantiate of a 200-object tree
// with two components per object (one holding references into the tree), as
// levels do for every gate, machine and prop. Also the one-off cost of loading
// that template from its file (in a new world, with or without the file's parse
// kept from an earlier one).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/content/ParsedFiles.h"
#include "engine/content/Resources.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace {

class Spinner : public eng::ComponentOf<Spinner> {
public:
    float speed = 90;  // degrees per second
    eng::Vec3 axis{0, 1, 0};
    eng::Ref<eng::Transform> pivot;
    eng::Ref<eng::GameObject> owner;
    void reflect(eng::Reflector& r) override {
        r.field("speed", speed, {0, 720});
        r.field("axis", axis);
        r.field("pivot", pivot);
        r.field("owner", owner);
    }
};

class Decor : public eng::ComponentOf<Decor> {
public:
    std::string label;
    eng::Color color;
    std::vector<float> weights;
    void reflect(eng::Reflector& r) override {
        r.field("label", label);
        r.field("color", color);
        r.field("weights", weights);
    }
};

constexpr int kBranches = 19;  // root + 19 branches of (1 + 9 leaves) = 191 + 9 spare leaves on the root = 200
constexpr int kLeaves = 9;

nlohmann::json components(const std::string& pivot, int i) {
    return nlohmann::json::array(
        {{{"type", "BenchSpinner"}, {"speed", 30 + i % 90}, {"axis", {0, 1, 0}}, {"pivot", pivot}, {"owner", "."}},
         {{"type", "BenchDecor"},
          {"label", "part " + std::to_string(i)},
          {"color", "#ff8040"},
          {"weights", {1, 2, 3}}}});
}

std::filesystem::path writeTemplate() {
    int n = 0;
    nlohmann::json root = {{"name", "Machine"}, {"components", components(".", n++)}};
    nlohmann::json children = nlohmann::json::array();
    for (int b = 0; b < kBranches; ++b) {
        const std::string branch = "Branch" + std::to_string(b);
        nlohmann::json leaves = nlohmann::json::array();
        for (int l = 0; l < kLeaves; ++l)
            leaves.push_back({{"name", "Leaf" + std::to_string(l)},
                              {"transform", {{"position", {l, 0, b}}}},
                              {"components", components(branch, n++)}});
        children.push_back({{"name", branch}, {"components", components(branch, n++)}, {"children", leaves}});
    }
    while (n < 200) children.push_back({{"name", "Spare" + std::to_string(n)}, {"components", components(".", n++)}});
    root["children"] = children;

    const auto dir = std::filesystem::temp_directory_path() / "sugarline-bench-clone";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "machine.json") << root.dump(1);
    return dir;
}

struct Setup {
    Setup() {
        auto& registry = eng::ComponentRegistry::instance();
        registry.add<Spinner>("BenchSpinner");
        registry.add<Decor>("BenchDecor");
        dir = writeTemplate();
    }
    std::filesystem::path dir;
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    eng::World world;
    eng::Resources& resources = eng::Resources::of(world);
    resources.setContentRoot(setup().dir);
    eng::ContentResult machine = resources.loadTemplate("machine");
    if (!machine) {
        state.SkipWithError(machine.error->text().c_str());
        return;
    }
    if (world.objectCount() != 200) {
        state.SkipWithError("the template should hold 200 objects");
        return;
    }
    std::vector<eng::GameObject*> clones;
    for (auto _ : state) {
        clones.push_back(&world.instantiate(*machine.object));
        if (clones.size() == 64) {
            state.PauseTiming();
            for (eng::GameObject* c : clones) world.destroy(*c);
            clones.clear();
            world.step(1.0f / 60);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

// again:0 parses the file each time (the first load in a process); again:1 reuses the
// parse of an earlier world, as a second session in the same process does.
void BM_LoadTemplate200FromFile(benchmark::State& state) {
    const bool again = state.range(0) == 1;
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            eng::ParsedFiles::forget();
            state.ResumeTiming();
        }
        eng::World world;
        eng::Resources& resources = eng::Resources::of(world);
        resources.setContentRoot(setup().dir);
        benchmark::DoNotOptimize(resources.loadTemplate("machine").object);
    }
}
BENCHMARK(BM_LoadTemplate200FromFile)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
