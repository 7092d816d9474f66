#pragma once
// The window-side renderer a frontend drives once per frame:
//
//   std::string error;
//   auto renderer = eng::Renderer::create(config, error);   // none: say `error`, run headless
//   ...
//   renderer->syncCamera(world);                // main camera aspect = window size
//   renderer->render(eng::buildRenderFrame(world));
//   // (UI drawing goes here, on the same context)
//   renderer->saveScreenshot("shot.png", error);   // optional, before present
//   renderer->present();
#include <memory>
#include <string>

#include "engine/graphics/RenderFrame.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"

namespace eng {

class World;

class Renderer {
public:
    // None when no window or OpenGL 3.3 context can be had; `error` says why.
    static std::unique_ptr<Renderer> create(const WindowConfig& config, std::string& error);

    // The size of the drawable area in pixels (can differ from the window size on high-density screens).
    int width() const;
    int height() const;

    // Gives the world's main camera the drawable's size, so its aspect and
    // screen projections match what is shown.
    void syncCamera(World& world) const;

    // Clears and draws the frame; does not swap.
    void render(const RenderFrame& frame);
    // The back buffer as drawn so far; call before present().
    PixelImage readPixels() const;
    bool saveScreenshot(const std::string& path, std::string& error) const;
    void present();

    const RenderStats& stats() const { return scene_.stats(); }
    RenderWindow& window() { return *window_; }

private:
    Renderer() = default;
    std::unique_ptr<RenderWindow> window_;  // declared first: the context outlives the GL objects below
    SceneRenderer scene_;
};

}  // namespace eng
