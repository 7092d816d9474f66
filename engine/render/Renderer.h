#pragma once
// The window-side renderer a frontend drives once per frame:
//
//   std::string error;
//   auto renderer = eng::Renderer::create(config, error);   // none: say `error`, run headless
//   ...
//   renderer->syncCamera(world);                // main camera aspect = window size
//   renderer->setRenderScale(0.6f);             // optional: the 3D scene at 60 % of the size
//   renderer->setMultisampling(4);              // optional: 4 samples a pixel on the 3D edges
//   // or both, and the particle share, from the world's quality level:
//   renderer->applyQuality(eng::qualitySettings(world));
//   renderer->render(eng::buildRenderFrame(world));
//   // (UI drawing goes here, on the same context, at the full size)
//   renderer->saveScreenshot("shot.png", error);   // optional, before present
//   renderer->present();
#include <memory>
#include <string>

#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderFrame.h"
#include "engine/render/OffscreenTarget.h"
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

    // The 3D scene's size as a fraction of the drawable's, each side. The
    // scene is drawn offscreen at that size and scaled up with a linear
    // filter, which costs a software rasteriser that fraction squared of the
    // shading (at 1 the copy is exact). Clamped to [kMinRenderScale, 1].
    static constexpr float kMinRenderScale = 0.25f;
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    // Samples a pixel of the 3D scene (= 0: none). With 2 or more the scene is
    // drawn into sample buffers and resolved, at any render scale;
    // the driver's maximum caps it. The UI is not multisampled: its edges are
    // already smooth (coverage from the font and sprite textures).
    void setMultisampling(int samples);
    int multisampling() const { return samples_; }
    // The quality level's multisampling and particle share, and its scene
    // scale unless `withScale` is false (a scale chosen on the command line).
    void applyQuality(const QualitySettings& quality, bool withScale = true);
    // The scene's size in pixels at the current scale.
    int sceneWidth() const;
    int sceneHeight() const;

    // Clears and draws the frame over the whole bound framebuffer (the
    // drawable's size); does not swap.
    void render(const RenderFrame& frame);
    // The same in two halves, so the caller can do CPU work while a software
    // rasteriser draws the scene: drawScene, then showScene, which scales the
    // picture up into the framebuffer that was bound at drawScene.
    void drawScene(const RenderFrame& frame);
    void showScene();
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
    OffscreenTarget sceneTarget_;  // the scene with its depth, at any scale: the window has colour only
    GLuint destination_ = 0;       // the framebuffer bound at drawScene
    bool sceneOffscreen_ = false;  // the last drawScene went to sceneTarget_
    float renderScale_ = 1;
    int samples_ = 0;
    bool samplesRefused_ = false;  // the driver could not make sample buffers: asked no more
    bool warnedTarget_ = false;
};

}  // namespace eng
