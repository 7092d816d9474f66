// What a frame cannot go below on this driver, at the phone's 720x1280, so a
// frame budget can be split with the figures in hand:
//   BareFrame: clear the window and present it, nothing drawn.
//   ScaleUp/v: a 360x640 picture over the whole window, then present:
//              v = 0 the window's pass (a quad from a picture stored blue
//              first, the window's own byte order, linear filter); 1 the
//              same, nearest; 2 one oversized triangle from a picture stored
//              red first, linear; 3 the same, nearest; 4 a quad from a
//              picture stored red first, linear.
//   Draws/N: N draws of one small lit box each into a 360x640 buffer with depth
//            (the scene's instance layout and shader); the cost of a draw.
//   Triangles/K: one draw of K thousand triangles (small far spheres); the
//            cost of a thousand triangles.
//   SmallShapes/s: 600 shapes 8 pixels across in one draw: s = 0 boxes,
//            1 spheres at the minimal detail, 2 at the high one.
// Each iteration waits for the driver (llvmpipe renders on the CPU). Run with
// LP_NUM_THREADS=2 under xvfb-run -a -s "-screen 0 720x1280x24".
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MeshCache.h"
#include "engine/render/MeshPrograms.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {

constexpr int kWidth = 720, kHeight = 1280;

struct Kit {
    std::unique_ptr<Renderer> renderer;
    OffscreenTarget picture;
    MeshPrograms programs;
    MeshCache meshes;
    GLuint instances = 0;
    std::string error;
};

Kit* kit() {
    static std::unique_ptr<Kit> k = [] {
        auto made = std::make_unique<Kit>();
        made->renderer = Renderer::create(hiddenWindowConfig(kWidth, kHeight), made->error);
        if (!made->renderer) return made;
        if (!made->programs.prepare(false, 1, made->error)) made->renderer.reset();
        else glApi().GenBuffers(1, &made->instances);
        return made;
    }();
    return k.get();
}

bool ready(benchmark::State& state, Kit* k) {
    if (k->renderer) return true;
    state.SkipWithError(("no OpenGL 3.3 context: " + k->error).c_str());
    return false;
}

void BM_BareFrame(benchmark::State& state) {
    Kit* k = kit();
    if (!ready(state, k)) return;
    const GlApi& gl = glApi();
    for (auto _ : state) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(0, 0, kWidth, kHeight);
        gl.ClearColor(0.2f, 0.3f, 0.4f, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        k->renderer->present();
        gl.Finish();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The other ways to scale a picture up, for comparison: one triangle over the
// whole screen (clipped to it) or a quad of two triangles.
const char* kCoverVertex = R"(#version 330 core
uniform bool uQuad;
out vec2 vUv;
void main() {
    int i = gl_VertexID;
    vec2 corner = uQuad ? vec2(i & 1, (i >> 1) & 1) * 2.0 - 1.0 : vec2((i & 1) << 2, (i & 2) << 1) - 1.0;
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
const char* kCoverFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 outColor;
void main() { outColor = textureLod(uPicture, vUv, 0.0); }
)";

// A 360x640 picture to scale up, stored red first (as the window's pass once took it).
GLuint makeRedFirstPicture() {
    const GlApi& gl = glApi();
    GLuint texture = 0, framebuffer = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth / 2, kHeight / 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl.Viewport(0, 0, kWidth / 2, kHeight / 2);
    gl.ClearColor(0.8f, 0.5f, 0.6f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return texture;
}

void BM_ScaleUp(benchmark::State& state) {
    Kit* k = kit();
    if (!ready(state, k)) return;
    const GlApi& gl = glApi();
    const auto variant = state.range(0);
    std::string error;
    static ShaderProgram cover;
    static GLuint coverArray = 0, redFirst = 0;
    if (!coverArray) {
        cover.build("cover", kCoverVertex, kCoverFragment, error);
        gl.GenVertexArrays(1, &coverArray);
        redFirst = makeRedFirstPicture();
    }
    k->picture.bind(kWidth / 2, kHeight / 2, error, 0, false);
    gl.ClearColor(0.8f, 0.5f, 0.6f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // The target's own pass binds its picture; its filter is set once that pass has bound it.
    k->picture.drawInto(0, 0, 0, kWidth, kHeight);
    if (variant >= 2) gl.BindTexture(GL_TEXTURE_2D, redFirst);
    const GLint filter = variant == 1 || variant == 3 ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    for (auto _ : state) {
        if (variant < 2) {
            k->picture.drawInto(0, 0, 0, kWidth, kHeight);
        } else {
            const bool quad = variant == 4;
            gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
            gl.Viewport(0, 0, kWidth, kHeight);
            gl.Disable(GL_DEPTH_TEST);
            gl.Disable(GL_BLEND);
            cover.use();
            gl.Uniform1i(cover.uniform("uQuad"), quad ? 1 : 0);
            gl.BindVertexArray(coverArray);
            gl.DrawArrays(quad ? GL_TRIANGLE_STRIP : GL_TRIANGLES, 0, quad ? 4 : 3);
        }
        k->renderer->present();
        gl.Finish();
    }
    if (variant < 2) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
}
BENCHMARK(BM_ScaleUp)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Instances of `shape` shrunk to a few pixels, spread over the view 20 m ahead.
std::vector<InstanceData> smallInstances(std::size_t count, float size) {
    std::vector<InstanceData> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 40) * 0.5f - 10, y = static_cast<float>(i / 40 % 60) * 0.5f - 15;
        const Mat4 m = glm::scale(glm::translate(Mat4(1), Vec3(x, y, 20)), Vec3(size));
        std::copy_n(glm::value_ptr(m), 16, out[i].model);
        out[i].color[0] = 1, out[i].color[1] = 0.5f, out[i].color[2] = 0.7f, out[i].color[3] = 1;
        out[i].uvTransform[0] = out[i].uvTransform[1] = 1;
        out[i].lit = 1;
    }
    return out;
}

// Draws `draws` draws of `perDraw` instances of the shape into the 360x640 buffer with depth.
void drawInstances(benchmark::State& state, PrimitiveKind kind, int draws, int perDraw, float size,
                   MeshDetail detail = MeshDetail::High) {
    Kit* k = kit();
    if (!ready(state, k)) return;
    const GlApi& gl = glApi();
    std::string error;
    PrimitiveShape shape;
    shape.kind = kind;
    Vec3 scale;
    const GpuMesh& mesh = k->meshes.get(shape, detail, scale, k->instances, 1);
    const auto data = smallInstances(static_cast<std::size_t>(draws * perDraw), size);
    gl.BindBuffer(GL_ARRAY_BUFFER, k->instances);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)), data.data(),
                  GL_STATIC_DRAW);
    const Mat4 viewProjection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 100.0f) *
                                glm::scale(Mat4(1), Vec3(-1, 1, -1));  // left-handed, looking along +z
    for (auto _ : state) {
        k->picture.bind(kWidth / 2, kHeight / 2, error, 0, true);
        gl.Viewport(0, 0, kWidth / 2, kHeight / 2);
        gl.DepthMask(GL_TRUE);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Enable(GL_DEPTH_TEST);
        k->programs.use(false, 1);
        const MeshUniforms& u = k->programs.uniforms(false, 1);
        gl.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        gl.Uniform3f(u.fog, 30, 60, 0);
        for (int d = 0; d < draws; ++d) {
            gl.BindVertexArray(mesh.vertexArray);
            gl.BindBuffer(GL_ARRAY_BUFFER, k->instances);
            bindInstanceAttributes(static_cast<std::size_t>(d * perDraw));
            gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, perDraw);
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Finish();
    }
    state.counters["triangles"] = static_cast<double>(draws * perDraw * mesh.indexCount / 3);
    state.counters["draws"] = draws;
}

void BM_Draws(benchmark::State& state) {
    drawInstances(state, PrimitiveKind::Box, static_cast<int>(state.range(0)), 1, 0.05f);
}
BENCHMARK(BM_Draws)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Triangles(benchmark::State& state) {
    // A high-detail sphere is a few hundred triangles; enough of them for K thousand.
    PrimitiveShape sphere;
    sphere.kind = PrimitiveKind::Sphere;
    const auto perSphere = static_cast<int>(buildPrimitiveMesh(sphere).indices.size() / 3);
    const int spheres = static_cast<int>(state.range(0)) * 1000 / perSphere;
    drawInstances(state, PrimitiveKind::Sphere, 1, std::max(spheres, 1), 0.05f);
}
BENCHMARK(BM_Triangles)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

// 600 shapes of about 8 pixels across, as far cakes and their parts are:
// a box, then a sphere at the low and at the high level of detail.
void BM_SmallShapes(benchmark::State& state) {
    const auto which = state.range(0);
    drawInstances(state, which == 0 ? PrimitiveKind::Box : PrimitiveKind::Sphere, 1, 600, 0.3f,
                  which == 1 ? MeshDetail::Minimal : MeshDetail::High);
}
BENCHMARK(BM_SmallShapes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
