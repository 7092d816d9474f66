// What the UI layout costs a frame on a busy canvas: 16 panels of 6 buttons,
// each button with a caption and an icon, 304 drawn elements in all.
//
//   Frame/*     one headless frame (World::step), where the UI system lays out
//               at the start of the frame
//   DrawList/*  what the renderer asks before drawing: the draw list brought up
//               to date, colours and tints included
//   */Unchanged nothing moved since the last frame
//   */OneMoved  one caption moves a pixel each frame (as a rising cash label does)
//   */OneShown  one icon is switched off and on again each frame (a pooled coin)
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/SceneKit.h"

namespace {

namespace kit = game::kit;

// Built with the scene assembly's own helpers, as the game's screens are.
struct BusyCanvas {
    eng::World world;
    eng::UiSystem& ui;
    eng::Transform* moving = nullptr;    // a caption
    eng::GameObject* toggled = nullptr;  // an icon

    BusyCanvas() : ui((world.addSystem<eng::Input>(), world.addSystem<eng::UiSystem>())) {
        auto& root = world.createObject("Canvas");
        root.addComponent<eng::Canvas>();
        for (int p = 0; p < 16; ++p) {
            const eng::Vec2 at{(p % 4) * 260.0f - 390, (p / 4) * 460.0f - 690};
            eng::Image& panel = kit::image(world, "Panel", root.transform(), kit::at({0.5f, 0.5f}, at, {250, 440}),
                                           "rounded", eng::Color::white());
            for (int b = 0; b < 6; ++b) {
                const eng::Vec2 slot{(b % 2) * 120.0f - 60, (b / 2) * 140.0f - 140};
                eng::Button& button = kit::button(world, "Buy", panel.transform(),
                                                  kit::at({0.5f, 0.5f}, slot, {110, 130}), "Buy", eng::Color::white(), {});
                eng::Image& icon = kit::image(world, "Icon", button.transform(), kit::at({0.5f, 0.5f}, {0, 20}, {70, 70}),
                                              "coin", eng::Color::white());
                moving = &button.transform().child(0)->transform();
                toggled = &icon.gameObject();
            }
        }
        world.step(1.0f / 60);
        ui.layout(world);
    }
};

enum class Change { None, Move, Toggle };

void change(BusyCanvas& c, Change what, int i) {
    if (what == Change::Move) {
        eng::Vec3 p = c.moving->localPosition();
        p.y += (i & 1) ? 1.0f : -1.0f;
        c.moving->setLocalPosition(p);
    } else if (what == Change::Toggle) {
        c.toggled->setActive(false);
        c.toggled->setActive(true);
    }
}

void Frame(benchmark::State& state, Change what) {
    BusyCanvas c;
    int i = 0;
    for (auto _ : state) {
        change(c, what, ++i);
        c.world.step(1.0f / 60);
    }
    state.counters["elements"] = static_cast<double>(c.ui.elements().size());
}

void DrawList(benchmark::State& state, Change what) {
    BusyCanvas c;
    int i = 0;
    for (auto _ : state) {
        change(c, what, ++i);
        c.ui.layout(c.world);
        benchmark::DoNotOptimize(c.ui.elements().data());
    }
    state.counters["elements"] = static_cast<double>(c.ui.elements().size());
}

BENCHMARK_CAPTURE(Frame, Unchanged, Change::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, OneMoved, Change::Move)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, OneShown, Change::Toggle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, Unchanged, Change::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, OneMoved, Change::Move)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, OneShown, Change::Toggle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
