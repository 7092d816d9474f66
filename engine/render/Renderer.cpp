/*
 * Draws the 3D scene into an offscreen target at a fraction of the drawable's size, then copies
 * it, scaled, into the framebuffer that was bound when drawing began. drawScene leaves
 * destination_ and sceneOffscreen_ for showScene, so they run in that order. If no target can be
 * bound, the scene goes straight to the destination and showScene copies nothing.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

namespace eng {

std::unique_ptr<Renderer> Renderer::create(const WindowConfig& config, std::string& error) {
    auto window = RenderWindow::open(config, error);
    if (!window) return nullptr;
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = std::move(window);
    // init needs the window's context, so it follows open; on failure r destroys the scene's GL
    // objects before the window.
    if (!r->scene_.init(error)) return nullptr;
    return r;
}

int Renderer::width() const {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    return h;
}

void Renderer::syncCamera(World& world) const {
    if (Camera* cam = Camera::main(world)) cam->setScreenSize(width(), height());
}

void Renderer::setRenderScale(float scale) {
    // std::clamp would pass NaN through, so a non-finite scale means full size; 0.1 becomes 0.25.
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

void Renderer::setMultisampling(int samples) {
    // One sample counts as none, and after a refusal the count stays 0 however often a quality
    // level asks for more.
    samples_ = samples > 1 && !samplesRefused_ ? samples : 0;
}

void Renderer::applyQuality(const QualitySettings& quality, bool withScale) {
    if (withScale) setRenderScale(quality.sceneScale());
    setMultisampling(quality.current().msaaSamples);
    scene_.setParticleFraction(quality.current().particleFraction);
}

// A 719-pixel side at 0.6 gives 431; a zero-sized drawable still gives 1.
int Renderer::sceneWidth() const { return std::max(1, static_cast<int>(std::lround(width() * renderScale_))); }

int Renderer::sceneHeight() const { return std::max(1, static_cast<int>(std::lround(height() * renderScale_))); }

void Renderer::render(const RenderFrame& frame) {
    drawScene(frame);
    showScene();
}

void Renderer::drawScene(const RenderFrame& frame) {
    sceneOffscreen_ = false;
    // Read before bind, which switches framebuffers.
    destination_ = boundDrawFramebuffer();
    std::string error;
    bool bound = sceneTarget_.bind(sceneWidth(), sceneHeight(), error, samples_);
    if (!bound && samples_ > 1) {
        // Without sample buffers the edges are plain; the scale still holds.
        log::warning(error + "; the scene is drawn without multisampling");
        samplesRefused_ = true;
        samples_ = 0;
        bound = sceneTarget_.bind(sceneWidth(), sceneHeight(), error);
    }
    if (!bound) {
        // The window has no depth buffer: far shapes may show through near ones.
        if (!warnedTarget_) log::warning(error + "; the scene is drawn straight into the window, without depth");
        warnedTarget_ = true;
        // Bound again so the draw lands there whatever the failed bind left; the render scale is
        // ignored here.
        glApi().BindFramebuffer(GL_FRAMEBUFFER, destination_);
        scene_.draw(frame, width(), height());
        return;
    }
    scene_.draw(frame, sceneTarget_.width(), sceneTarget_.height());
    sceneOffscreen_ = true;
    // Switching framebuffers hands the scene to the rasteriser's threads now.
    glApi().BindFramebuffer(GL_FRAMEBUFFER, destination_);
}

void Renderer::showScene() {
    if (sceneOffscreen_) sceneTarget_.drawInto(destination_, 0, 0, width(), height());
    // Cleared so a second call without a new drawScene copies nothing.
    sceneOffscreen_ = false;
}

PixelImage Renderer::readPixels() const { return readBackBuffer(width(), height()); }

bool Renderer::saveScreenshot(const std::string& path, std::string& error) const {
    return writePng(readPixels(), path, error);
}

void Renderer::present() { window_->swap(); }

}  // namespace eng
