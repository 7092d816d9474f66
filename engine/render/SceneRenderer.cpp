#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/ProceduralTexture.h"
#include "engine/render/SceneShaders.h"

namespace eng {

namespace {

constexpr std::uint64_t kMeshIdleFrames = 600;  // about ten seconds at 60 frames a second
// Round shapes smaller than these on screen (radius in pixels) use fewer segments.
constexpr float kLowDetailPixels = 80;
constexpr float kMinimalDetailPixels = 25;
// Below this a sphere is a speck of a few pixels even at full scale: its
// outline strays from a circle by under a pixel and a half shown.
constexpr float kTinyDetailPixels = 5;
// Objects whose bounding radius is below this share of their distance take
// their fog per vertex: the distance across them then strays from a straight
// line by under 1.2% of the distance (r^2 / 2d), a hair of the fog's span.
constexpr float kVertexFogShare = 0.15f;

// The sky grid: columns and rows of quads over the screen. Each vertex gets
// the ramp colour of its own view ray, so the grid is exact at its vertices.
constexpr int kSkyColumns = 8;
constexpr int kSkyRows = 48;

// The ramp as the GPU would sample it with bilinear filtering between texel
// centres: t = 0 at the first column's centre, 1 at the last one's, rows averaged.
Color sampleRamp(const Texture& ramp, float t) {
    const float x = math::clamp01(t) * static_cast<float>(ramp.width() - 1);
    const int x0 = static_cast<int>(x);
    const float f = x - static_cast<float>(x0);
    Color c{0, 0, 0, 0};
    for (int y = 0; y < ramp.height(); ++y) {
        const Color a = ramp.getPixel(x0, y);
        const Color b = ramp.getPixel(x0 + 1, y);
        c.r += a.r + (b.r - a.r) * f;
        c.g += a.g + (b.g - a.g) * f;
        c.b += a.b + (b.b - a.b) * f;
    }
    const float rows = static_cast<float>(ramp.height());
    return {c.r / rows, c.g / rows, c.b / rows, 1};
}

float maxScale(const Mat4& m) {
    return std::max(glm::length(Vec3(m[0])), std::max(glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))));
}

struct ParticleVertex {
    float position[3];
    float size;
    float color[4];
};

}  // namespace

SceneRenderer::~SceneRenderer() {
    const GlApi& gl = glApi();
    if (!gl.DeleteBuffers) return;
    gl.DeleteBuffers(1, &instanceBuffer_);
    gl.DeleteBuffers(1, &particleCorners_);
    gl.DeleteBuffers(1, &particleBuffer_);
    gl.DeleteBuffers(1, &skyVertices_);
    gl.DeleteBuffers(1, &skyIndices_);
    gl.DeleteVertexArrays(1, &skyVertexArray_);
    gl.DeleteVertexArrays(1, &particleVertexArray_);
}

bool SceneRenderer::init(std::string& error) {
    // The plain-colour variant under the default linear fog; the others are built when a frame needs them.
    if (!meshPrograms_.prepare(false, 1, error)) return false;
    if (!skyProgram_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!particleProgram_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;

    const GlApi& gl = glApi();
    gl.GenBuffers(1, &instanceBuffer_);

    std::vector<std::uint32_t> skyIndices;
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyColumns; ++c) {
            const auto i = static_cast<std::uint32_t>(r * (kSkyColumns + 1) + c);
            const auto above = i + static_cast<std::uint32_t>(kSkyColumns + 1);
            skyIndices.insert(skyIndices.end(), {i, i + 1, above + 1, i, above + 1, above});
        }
    skyIndexCount_ = static_cast<GLsizei>(skyIndices.size());
    gl.GenVertexArrays(1, &skyVertexArray_);
    gl.BindVertexArray(skyVertexArray_);
    gl.GenBuffers(1, &skyVertices_);
    gl.BindBuffer(GL_ARRAY_BUFFER, skyVertices_);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
    gl.GenBuffers(1, &skyIndices_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyIndices.size() * sizeof(std::uint32_t)),
                  skyIndices.data(), GL_STATIC_DRAW);
    gl.BindVertexArray(0);

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    gl.GenVertexArrays(1, &particleVertexArray_);
    gl.BindVertexArray(particleVertexArray_);
    gl.GenBuffers(1, &particleCorners_);
    gl.BindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.GenBuffers(1, &particleBuffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
    gl.VertexAttribDivisor(1, 1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    gl.VertexAttribDivisor(2, 1);
    gl.BindVertexArray(0);

    ProceduralTextureSpec spot;
    spot.pattern = "circle";
    softSpot_ = makeProceduralTexture(spot);
    return true;
}

void SceneRenderer::draw(const RenderFrame& frame, int width, int height) {
    const GlApi& gl = glApi();
    ++frame_;
    stats_ = {};
    gl.Viewport(0, 0, width, height);
    gl.DepthMask(GL_TRUE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.Disable(GL_SCISSOR_TEST);
    const Color bg = frame.background;
    gl.ClearColor(bg.r, bg.g, bg.b, 1);
    gl.ClearDepth(1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (frame.hasCamera) {
        drawMeshes(frame);  // draws the sky between the solid and the see-through meshes
        drawParticles(frame);
    }
    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);

    textures_.sweep();
    meshes_.evictUnused(frame_, kMeshIdleFrames);
}

void SceneRenderer::drawSky(const RenderFrame& frame) {
    const GlApi& gl = glApi();
    const CameraView& cam = frame.camera;
    const Vec3 forward = cam.rotation * Vec3(0, 0, 1);
    const Vec3 right = cam.rotation * Vec3(1, 0, 0);
    const Vec3 up = cam.rotation * Vec3(0, 1, 0);
    const float tanY = std::tan(cam.fieldOfView * kDeg2Rad * 0.5f);
    const float tanX = tanY * static_cast<float>(cam.width) / static_cast<float>(cam.height);
    const Texture& ramp = *frame.skyRamp;
    const Color tint = frame.skyTint;

    // Bottom of the view sphere at the ramp's left end, horizon in the middle, top at the right.
    skyData_.clear();
    for (int r = 0; r <= kSkyRows; ++r) {
        const float y = static_cast<float>(r) / kSkyRows * 2 - 1;
        for (int c = 0; c <= kSkyColumns; ++c) {
            const float x = static_cast<float>(c) / kSkyColumns * 2 - 1;
            const Vec3 ray = glm::normalize(forward + right * (x * tanX) + up * (y * tanY));
            const Color sky = sampleRamp(ramp, 0.5f + 0.5f * ray.y);
            skyData_.insert(skyData_.end(), {x, y, sky.r * tint.r, sky.g * tint.g, sky.b * tint.b});
        }
    }

    // At the far plane with the depth test on: pixels already covered are skipped.
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    skyProgram_.use();
    gl.BindVertexArray(skyVertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, skyVertices_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyData_.size() * sizeof(float)), skyData_.data(),
                  GL_STREAM_DRAW);
    gl.DrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

void SceneRenderer::collectBatches(const CameraView& cam, const std::vector<DrawItem>& items, bool sortForBatching,
                                   bool fogged) {
    order_.resize(items.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});

    // Resolve meshes and textures once per item; sorting groups them into batches.
    struct Resolved {
        const GpuMesh* mesh;
        GLuint texture;
        Vec3 scale;
        bool fogPerVertex;
    };
    std::vector<Resolved> resolved(items.size());
    std::vector<int> band(items.size());
    // In the pixels shown (not those drawn at a lower render scale): facets
    // show at the size the player sees, so a scaled scene keeps its detail.
    const float pixelsPerUnitAtOne =
        static_cast<float>(cam.height) * 0.5f / std::tan(cam.fieldOfView * kDeg2Rad * 0.5f);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const float radius = glm::length(item.shape.halfExtents()) * maxScale(item.world);
        const float pixels = radius * pixelsPerUnitAtOne / std::max(item.depth, cam.nearClip);
        const MeshDetail detail = pixels < kTinyDetailPixels      ? MeshDetail::Tiny
                                  : pixels < kMinimalDetailPixels ? MeshDetail::Minimal
                                  : pixels < kLowDetailPixels   ? MeshDetail::Low
                                                                : MeshDetail::High;
        Resolved& r = resolved[i];
        r.mesh = &meshes_.get(item.shape, detail, r.scale, instanceBuffer_, frame_);
        r.texture = textures_.get(item.texture);
        r.fogPerVertex = fogged && radius < kVertexFogShare * item.depth;
        band[i] = static_cast<int>(std::floor(std::log2(std::max(item.depth, 1.0f))));
    }
    // Opaque draws near to far, so the depth test spares the hidden pixels'
    // shading: by bands of distance (each band twice as deep as the one
    // before), grouped by mesh and texture inside a band so they still batch.
    // Bands √2 deep cost more in draws than they saved in shading (a fifth
    // more draw calls on a shipped level, more CPU time per frame).
    if (sortForBatching)
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            if (band[a] != band[b]) return band[a] < band[b];
            if (resolved[a].mesh->id != resolved[b].mesh->id) return resolved[a].mesh->id < resolved[b].mesh->id;
            if (resolved[a].texture != resolved[b].texture) return resolved[a].texture < resolved[b].texture;
            if (resolved[a].fogPerVertex != resolved[b].fogPerVertex) return resolved[a].fogPerVertex;
            return items[a].depth < items[b].depth;
        });

    // Opaque and transparent draws never share a batch: they differ in blending.
    const std::size_t firstBatch = batches_.size();
    for (std::size_t i : order_) {
        const DrawItem& item = items[i];
        const Resolved& r = resolved[i];
        InstanceData d;
        const Mat4 model = glm::scale(item.world, r.scale);
        std::copy_n(glm::value_ptr(model), 16, d.model);
        d.color[0] = item.color.r;
        d.color[1] = item.color.g;
        d.color[2] = item.color.b;
        d.color[3] = item.color.a;
        std::copy_n(glm::value_ptr(item.uvTransform), 4, d.uvTransform);
        d.lit = item.shading == Shading::Lit ? 1.0f : 0.0f;

        if (batches_.size() > firstBatch && batches_.back().mesh == r.mesh && batches_.back().texture == r.texture &&
            batches_.back().fogPerVertex == r.fogPerVertex &&
            batches_.back().first + batches_.back().count == instances_.size())
            ++batches_.back().count;
        else
            batches_.push_back({r.mesh, r.texture, item.texture != nullptr, r.fogPerVertex, instances_.size(), 1});
        instances_.push_back(d);
    }
}

void SceneRenderer::drawMeshes(const RenderFrame& frame) {
    const GlApi& gl = glApi();
    const CameraView& cam = frame.camera;
    if (frame.opaque.empty() && frame.transparent.empty()) {
        if (frame.skyRamp) drawSky(frame);
        return;
    }

    instances_.clear();
    batches_.clear();
    const bool fogged = MeshPrograms::fogModeOf(frame.fog) != 0;
    collectBatches(cam, frame.opaque, true, fogged);
    const std::size_t opaqueBatches = batches_.size();
    collectBatches(cam, frame.transparent, false, fogged);  // already far to near

    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                  instances_.data(), GL_STREAM_DRAW);

    const int fogMode = MeshPrograms::fogModeOf(frame.fog);
    const Mat4 viewProjection = cam.projection * cam.view;
    const Vec3 toLight = frame.light.enabled ? -glm::normalize(frame.light.direction) : Vec3(0, 1, 0);
    const Color lightColor = frame.light.enabled ? frame.light.color : Color::black();
    const float intensity = frame.light.enabled ? frame.light.intensity : 0.0f;
    // Switches to the batch's variant, giving it this frame's uniforms.
    int current = -1;
    auto useVariant = [&](bool textured, bool fogPerVertex) {
        const int wanted = (textured ? 1 : 0) + (fogPerVertex ? 2 : 0);
        if (wanted == current) return current >= 0;
        if (!meshPrograms_.use(textured, fogMode, fogPerVertex)) return false;
        current = wanted;
        const MeshUniforms& u = meshPrograms_.uniforms(textured, fogMode, fogPerVertex);
        gl.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        gl.Uniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
        gl.Uniform3f(u.lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
        gl.Uniform3f(u.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        gl.Uniform3f(u.cameraPosition, cam.position.x, cam.position.y, cam.position.z);
        gl.Uniform3f(u.fogColor, frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
        gl.Uniform3f(u.fog, frame.fog.start, frame.fog.end, frame.fog.density);
        gl.Uniform1i(u.texture, 0);
        return true;
    };
    gl.ActiveTexture(GL_TEXTURE0);

    // Meshes wind counter-clockwise seen from outside in a left-handed world,
    // which the y-up, x-right screen shows clockwise.
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW);

    for (std::size_t b = 0; b < batches_.size(); ++b) {
        if (b == 0) {
            gl.Disable(GL_BLEND);
            gl.DepthMask(GL_TRUE);
        }
        if (b == opaqueBatches) {
            // The sky goes behind everything solid, and only where nothing solid was drawn.
            if (frame.skyRamp) {
                drawSky(frame);
                current = -1;
                gl.Enable(GL_CULL_FACE);
                gl.ActiveTexture(GL_TEXTURE0);
            }
            gl.Enable(GL_BLEND);
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl.DepthMask(GL_FALSE);
        }
        const Batch& batch = batches_[b];
        if (!useVariant(batch.textured, batch.fogPerVertex)) continue;
        gl.BindVertexArray(batch.mesh->vertexArray);
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        bindInstanceAttributes(batch.first);
        if (batch.textured) gl.BindTexture(GL_TEXTURE_2D, batch.texture);
        gl.DrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                 static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
        stats_.meshesDrawn += static_cast<int>(batch.count);
        stats_.triangles += static_cast<int>(batch.count) * batch.mesh->indexCount / 3;
    }
    if (opaqueBatches == batches_.size() && frame.skyRamp) drawSky(frame);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_CULL_FACE);
}

void SceneRenderer::setParticleFraction(float fraction) {
    particleFraction_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 1.0f;
}

std::vector<std::size_t> SceneRenderer::keptParticles(std::size_t count, float fraction) {
    std::vector<std::size_t> kept;
    kept.reserve(count);
    // Particle i stays when the running share passes a whole number at it:
    // 1 in 2 keeps 0, 2, 4...; 3 in 4 keeps 0, 1, 2, 4, 5, 6... (ceil(count x share) in all).
    auto upTo = [fraction](std::size_t n) { return std::ceil(static_cast<double>(n) * fraction - 1e-9); };
    for (std::size_t i = 0; i < count; ++i)
        if (upTo(i + 1) > upTo(i)) kept.push_back(i);
    return kept;
}

void SceneRenderer::drawParticles(const RenderFrame& frame) {
    if (frame.particles.empty()) return;
    const GlApi& gl = glApi();
    const CameraView& cam = frame.camera;
    const Vec3 right = cam.rotation * Vec3(1, 0, 0);
    const Vec3 up = cam.rotation * Vec3(0, 1, 0);
    const Vec3 forward = cam.rotation * Vec3(0, 0, 1);

    // Far to near, so overlapping soft spots blend the right way round.
    if (particleFraction_ >= 1) {
        order_.resize(frame.particles.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
    } else {
        order_ = keptParticles(frame.particles.size(), particleFraction_);
        if (order_.empty()) return;
    }
    std::vector<float> depth(frame.particles.size());
    for (std::size_t i = 0; i < frame.particles.size(); ++i)
        depth[i] = glm::dot(frame.particles[i].position - cam.position, forward);
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });

    std::vector<ParticleVertex> data;
    data.reserve(order_.size());
    for (std::size_t i : order_) {
        const BillboardParticle& p = frame.particles[i];
        data.push_back({{p.position.x, p.position.y, p.position.z}, p.size, {p.color.r, p.color.g, p.color.b, p.color.a}});
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(ParticleVertex)), data.data(),
                  GL_STREAM_DRAW);

    particleProgram_.use();
    const Mat4 viewProjection = cam.projection * cam.view;
    gl.UniformMatrix4fv(particleProgram_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl.Uniform3f(particleProgram_.uniform("uRight"), right.x, right.y, right.z);
    gl.Uniform3f(particleProgram_.uniform("uUp"), up.x, up.y, up.z);
    gl.Uniform1i(particleProgram_.uniform("uTexture"), 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, textures_.get(frame.particleTexture ? frame.particleTexture : softSpot_));

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.BindVertexArray(particleVertexArray_);
    gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(data.size()));
    ++stats_.drawCalls;
    stats_.particlesDrawn = static_cast<int>(data.size());
    gl.DepthMask(GL_TRUE);
}

}  // namespace eng
