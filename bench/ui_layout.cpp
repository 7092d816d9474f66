// What the UI layout costs a frame on a busy canvas: 16 panels of 6 buttons,
// each button with an icon and a label, 304 drawn elements in all.
//
//   Frame/*     one headless frame (World::step), where the UI system lays out
//               at the start of the frame
//   DrawList/*  what the renderer asks before drawing: the draw list brought up
//               to date, colours and tints included
//   */Unchanged nothing moved since the last frame
//   */OneMoved  one label moves a pixel each frame (a rising cash label)
//   */OneShown  one icon is switched off and on again each frame (a pooled coin)
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

eng::GameObject& element(eng::World& world, eng::Transform& parent, eng::Vec2 at, eng::Vec2 size) {
    auto& go = world.createObject("E", &parent);
    auto& rt = go.addComponent<eng::RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(at);
    return go;
}

struct BusyCanvas {
    eng::World world;
    eng::UiSystem& ui;
    eng::Transform* moving = nullptr;   // a label
    eng::GameObject* toggled = nullptr; // an icon

    BusyCanvas() : ui((world.addSystem<eng::Input>(), world.addSystem<eng::UiSystem>())) {
        auto& root = world.createObject("Canvas");
        root.addComponent<eng::Canvas>();
        for (int p = 0; p < 16; ++p) {
            auto& panel = element(world, root.transform(), {(p % 4) * 260.0f - 390, (p / 4) * 460.0f - 690}, {250, 440});
            panel.addComponent<eng::Image>().sprite = "rounded";
            for (int b = 0; b < 6; ++b) {
                auto& button = element(world, panel.transform(), {(b % 2) * 120.0f - 60, (b / 2) * 140.0f - 140}, {110, 130});
                button.addComponent<eng::Image>();
                button.addComponent<eng::Button>();
                auto& icon = element(world, button.transform(), {0, 20}, {70, 70});
                icon.addComponent<eng::Image>().sprite = "coin";
                auto& label = element(world, button.transform(), {0, -45}, {100, 30});
                label.addComponent<eng::Text>().text = "Buy";
                moving = &label.transform();
                toggled = &icon;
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
