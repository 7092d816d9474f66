// Frame cost of the OpenGL backend at the phone's 720x1280: a track of N mixed
// shapes (boxes, spheres, cylinders, cones, tori, capsules) in a few
// materials, with sky, fog, a light, a few see-through objects and 100
// particles. Each iteration builds the draw list, draws it and waits for the
// GPU (llvmpipe renders on the CPU), so the time is what one frame costs.
//   Dense: every shape packed into the first 50 m, all in view (a stress case).
//   Level: shapes 2 m apart in five lanes, far clip at 50 m as on a high-end
//          profile, so the view holds what a level shows at once.
// Run with SDL_VIDEODRIVER=offscreen or under xvfb-run.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralTexture.h"
#include "engine/graphics/RenderScene.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/render/GlApi.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {

// CPU seconds of every thread of the process: llvmpipe's own threads included,
// so a loaded machine (which stretches the wall time) does not change it much.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Renderer* renderer(std::string& error) {
    static std::string why;
    static std::unique_ptr<Renderer> r = [] {
        return Renderer::create(hiddenWindowConfig(720, 1280), why);
    }();
    error = why;
    return r.get();
}

void buildTrack(World& world, Renderer& r, int objects, float rowSpacing, float farClip) {
    auto& cam = world.createObject("Main Camera").addComponent<Camera>();
    cam.gameObject().tag = "MainCamera";
    cam.transform().setPosition({0, 5, -6});
    cam.transform().setEulerAngles({25, 0, 0});
    cam.farClip = farClip;
    r.syncCamera(world);
    world.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});

    RenderSettings& settings = renderSettings(world);
    ProceduralTextureSpec ramp;
    ramp.pattern = "ramp";
    ramp.size = 128;
    ramp.colorA = {1, 0.75f, 0.85f};
    ramp.colorB = {0.45f, 0.75f, 1};
    settings.skyMaterial = Material::create("Sky");
    settings.skyMaterial->setTexture(kRampTexProperty, makeProceduralTexture(ramp));

    auto road = Material::create("Road");
    road->setMainTexture(makeProceduralTexture("checker"));
    road->mainTextureScale = {2, 50};
    auto& track = world.createObject("Road").addComponent<MeshRenderer>();
    track.shape.size = {6, 0.4f, 150};
    track.transform().setPosition({0, -0.2f, 70});
    track.setSharedMaterial(road);

    const Color palette[] = {{1, 0.4f, 0.6f}, {0.4f, 0.8f, 1}, {1, 0.85f, 0.3f}, {0.5f, 0.95f, 0.5f}, {0.8f, 0.5f, 1}};
    std::vector<MaterialPtr> materials;
    for (const Color& c : palette) materials.push_back(Material::create("Prop", c));
    auto glass = Material::create("Glass", {0.6f, 0.9f, 1, 0.45f});
    const PrimitiveKind kinds[] = {PrimitiveKind::Box,  PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                                   PrimitiveKind::Cone, PrimitiveKind::Torus,  PrimitiveKind::Capsule};
    for (int i = 0; i < objects; ++i) {
        auto& m = world.createObject("Prop").addComponent<MeshRenderer>();
        m.shape.kind = kinds[i % 6];
        m.shape.size = {0.8f + 0.05f * static_cast<float>(i % 7), 0.8f, 0.8f};
        const float lane = static_cast<float>(i % 5 - 2) * 1.2f;
        m.transform().setPosition({lane, 0.6f, 3.0f + static_cast<float>(i / 5) * rowSpacing});
        m.transform().setEulerAngles({static_cast<float>(i * 17 % 90), static_cast<float>(i * 37), 0});
        m.setSharedMaterial(i % 25 == 0 ? glass : materials[static_cast<std::size_t>(i) % materials.size()]);
    }
}

void renderFrames(benchmark::State& state, float rowSpacing, float farClip) {
    std::string error;
    Renderer* r = renderer(error);
    if (!r) {
        state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
        return;
    }
    World world;
    buildTrack(world, *r, static_cast<int>(state.range(0)), rowSpacing, farClip);
    std::vector<BillboardParticle> sparks;
    for (int i = 0; i < 100; ++i)
        sparks.push_back({{static_cast<float>(i % 10) * 0.5f - 2.5f, 1.5f + static_cast<float>(i / 10) * 0.2f, 6},
                          0.3f,
                          {1, 0.9f, 0.3f, 0.9f}});
    const GlApi& gl = glApi();

    // The first frame compiles the shaders' variants and uploads meshes: not a steady frame.
    r->render(buildRenderFrame(world));
    gl.Finish();
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        RenderFrame frame = buildRenderFrame(world);
        frame.particles = sparks;
        r->render(frame);
        gl.Finish();
    }
    state.counters["all_threads_cpu_ms"] =
        (processCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(state.iterations());
    state.counters["meshes"] = r->stats().meshesDrawn;
    state.counters["triangles"] = r->stats().triangles;
    state.counters["draws"] = r->stats().drawCalls;
}

void BM_RenderDenseFrame(benchmark::State& state) { renderFrames(state, 0.8f, 80); }
BENCHMARK(BM_RenderDenseFrame)->Arg(0)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderLevelFrame(benchmark::State& state) { renderFrames(state, 2.0f, 50); }
BENCHMARK(BM_RenderLevelFrame)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildRenderFrame(benchmark::State& state) {
    std::string error;
    Renderer* r = renderer(error);
    if (!r) {
        state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
        return;
    }
    World world;
    buildTrack(world, *r, static_cast<int>(state.range(0)), 2.0f, 50);
    for (auto _ : state) benchmark::DoNotOptimize(buildRenderFrame(world));
}
BENCHMARK(BM_BuildRenderFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
