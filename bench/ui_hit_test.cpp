// Pointer hit tests against a busy canvas: 10 panels of 6 buttons, each with
// an icon and a label, about 200 drawn elements. One iteration = 10,000 hit
// tests at seeded random screen points, the topmost raycast target each.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// Makes a child of parent with a RectTransform of the given size and position; callers add the
// Image, Button or Text.
eng::GameObject& element(eng::World& world, eng::Transform& parent, eng::Vec2 at, eng::Vec2 size) {
    auto& go = world.createObject("E", &parent);
    auto& rt = go.addComponent<eng::RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(at);
    return go;
}

// Places each panel's six buttons three to a row; an icon and a label sit inside every button.
void UiHitTest(benchmark::State& state) {
    eng::World world;
    world.addSystem<eng::Input>();
    auto& ui = world.addSystem<eng::UiSystem>();
    auto& root = world.createObject("Canvas");
    root.addComponent<eng::Canvas>();
    for (int p = 0; p < 10; ++p) {
        // Two columns and five rows, by integer division: panel 7 is column 1, row 3, so it sits
        // at (250, 380). The pitch of 500 by 380 leaves gaps of 20 between panels.
        auto& panel = element(world, root.transform(), {(p % 2) * 500.0f - 250, (p / 2) * 380.0f - 760}, {480, 360});
        panel.addComponent<eng::Image>().sprite = "rounded";
        for (int b = 0; b < 6; ++b) {
            auto& button = element(world, panel.transform(), {(b % 3) * 150.0f - 150, (b / 3) * 150.0f - 75}, {140, 140});
            button.addComponent<eng::Image>();
            button.addComponent<eng::Button>();
            element(world, button.transform(), {0, 20}, {80, 80}).addComponent<eng::Image>().sprite = "coin";
            element(world, button.transform(), {0, -50}, {130, 30}).addComponent<eng::Text>().text = "Buy";
        }
    }
    // The loop never steps the world, so the layout is done once here and stays out of the timing.
    ui.layout(world);
    eng::Random rnd(5);
    std::vector<eng::Vec2> points(10000);
    // Drawn before the loop, so that making random numbers is not timed either.
    for (auto& pt : points) pt = {rnd.range(0.0f, 1080.0f), rnd.range(0.0f, 1920.0f)};

    int hits = 0;
    for (auto _ : state) {
        for (const eng::Vec2& pt : points) hits += ui.raycast(pt) != nullptr;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["elements"] = static_cast<double>(ui.elements().size());
    // hits adds up over all iterations, hence the division by both counts.
    state.counters["hit_fraction"] = static_cast<double>(hits) / (10000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(UiHitTest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
