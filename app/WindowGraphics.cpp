// Built only with the SDL backend (see app/CMakeLists.txt).
#if SUGARLINE_HAS_RENDER
#include "app/WindowGraphics.h"

#include <SDL.h>

#include <chrono>
#include <future>

#include "engine/graphics/RenderScene.h"
#include "engine/render/GlApi.h"

namespace app {

std::unique_ptr<WindowGraphics> WindowGraphics::open(const eng::WindowConfig& config, float renderScale,
                                                     std::string& error, std::string& warning) {
    std::unique_ptr<WindowGraphics> g(new WindowGraphics());
    // The sprites and fonts are painted while the window and its context open
    // (loading the driver takes a good part of the start).
    auto art = std::async(std::launch::async, [] { return eng::UiArt::make(); });
    g->renderer_ = eng::Renderer::create(config, error);
    // Leaving here still waits for the painting thread, because a future from std::async joins it
    // when destroyed.
    if (!g->renderer_) return nullptr;
    g->renderer_->setRenderScale(renderScale);
    // get() blocks until the art is painted, and rethrows here anything the thread threw.
    if (!g->ui_.init(error, art.get())) return nullptr;
    warning = g->ui_.fontWarning();
    return g;
}

bool WindowGraphics::softwareRasteriser() const {
    const std::string name = renderer_->window().glRenderer();
    // Matched anywhere in the driver's renderer name, with upper and lower case told apart.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

std::string WindowGraphics::followQuality(bool withScale, bool deviceChosen) {
    // Returns before followQuality_ is set, so draw() goes on without applying the world's quality
    // level.
    if (!deviceChosen && softwareRasteriser())
        return "a software rasteriser draws the scene at its default size without multisampling; "
               "--device low|mid|high draws at that phone's quality level";
    followQuality_ = true;
    qualityScale_ = withScale;
    return {};
}

WindowGeometry WindowGraphics::geometry(float aspect) const {
    int ww = 1, wh = 1;
    // The window's size is in screen coordinates, which on a high-density display differ from the
    // renderer's pixels; the geometry takes both.
    SDL_GetWindowSize(renderer_->window().sdlWindow(), &ww, &wh);
    return WindowGeometry::of(ww, wh, renderer_->width(), renderer_->height(), aspect);
}

bool WindowGraphics::draw(eng::World& world, const WindowGeometry& g, std::string& error, PassTimes* times) {
    using Clock = std::chrono::steady_clock;
    // Each call returns the milliseconds since the one before, as it moves its own start on.
    // Finish() comes first so that the driver's queued work counts in the pass that caused it. The
    // first lap runs from here, so it also holds the quality change, the letterbox binding and the
    // UI's preparation.
    auto lap = [&, start = Clock::now()]() mutable {
        eng::glApi().Finish();
        const auto now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - start).count();
        start = now;
        return ms;
    };
    if (followQuality_) renderer_->applyQuality(eng::qualitySettings(world), qualityScale_);
    const bool boxed = !g.box.fills(g.drawableWidth, g.drawableHeight);
    // A picture that fills the drawable skips the bind. When the bind fails, `error` is set and
    // the drawing below goes on without the letterbox.
    const bool offscreen = boxed && letterbox_.bind(g.drawableWidth, g.drawableHeight, error, 0, false);
    renderer_->drawScene(eng::buildRenderFrame(world));
    ui_.prepare(world);  // while the rasteriser draws the scene
    if (times) times->scene = lap();
    renderer_->showScene();
    if (times) times->scaleUp = lap();
    ui_.drawPrepared(g.drawableWidth, g.drawableHeight);
    if (times) times->ui = lap();
    if (offscreen) presentLetterbox(g);
    // False only when a letterbox was needed and could not be bound; the frame has been drawn by
    // then all the same.
    return !boxed || offscreen;
}

void WindowGraphics::presentLetterbox(const WindowGeometry& g) {
    const eng::GlApi& gl = eng::glApi();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, g.drawableWidth, g.drawableHeight);
    // A scissor or colour mask left by the passes would keep the clear from blackening the whole
    // window.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    letterbox_.drawInto(0, g.box.x, g.box.y, g.box.width, g.box.height);
}

}  // namespace app

#endif  // SUGARLINE_HAS_RENDER
