#pragma once
// The window's drawing kit: the renderer (window, context, scene pass) and
// the UI pass over it, made together and torn down UI first, while the
// context still exists. A frame is the 3D scene (at the renderer's render
// scale), then the canvases at the full size. When the window's shape
// differs from the game's, both are drawn offscreen at the drawable's size
// and then scaled into the letterbox, with black bars around it.
#include <memory>
#include <string>

#include "app/WindowLetterbox.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"

namespace app {

// The 3D scene's render scale when the command line names none (see
// eng::Renderer::setRenderScale): half the size each side. On two software
// rasteriser threads at 720x1280 the full-size pass that scales the picture
// up costs ~1.8 ms whatever the scale (bench_render_floor), and the scene
// pass grows with its pixels, so a larger scale leaves little room; at half
// scale the 3D edges are softer, the UI stays as sharp as before.
inline constexpr float kDefaultRenderScale = 0.5f;

class WindowGraphics {
public:
    // None when no window or context can be had; `error` says why. A font
    // problem is no failure: it goes to `warning`, and text is left out.
    static std::unique_ptr<WindowGraphics> open(const eng::WindowConfig& config, float renderScale,
                                                std::string& error, std::string& warning);

    eng::Renderer& renderer() { return *renderer_; }
    // From now on each frame takes the world's quality level (multisampling,
    // particles and, with `withScale`, the scene scale) before drawing. The
    // level is picked for a phone from its memory; on a software rasteriser
    // that says nothing of what the machine can draw, so there the window
    // keeps its own default unless a device profile was chosen (--device).
    // Returns a note for the player when it keeps the default, else nothing.
    std::string followQuality(bool withScale, bool deviceChosen);
    bool softwareRasteriser() const;
    // The drawable split into the window coordinates, pixels and letterbox for `aspect`.
    WindowGeometry geometry(float aspect) const;

    // Draws the world's frame (does not present). False, with the reason,
    // when the letterbox buffer cannot be made; the frame is then drawn
    // stretched over the whole window instead.
    // With `times`, waits for the driver after each pass and notes how long each took (--bench-frames).
    struct PassTimes {
        double scene = 0, scaleUp = 0, ui = 0;  // milliseconds: the 3D pass, its scale-up to the window, the UI
    };
    bool draw(eng::World& world, const WindowGeometry& geometry, std::string& error, PassTimes* times = nullptr);
    void present() { renderer_->present(); }

private:
    WindowGraphics() = default;
    // Back to the window: black all over, the offscreen picture scaled into the box.
    void presentLetterbox(const WindowGeometry& geometry);
    std::unique_ptr<eng::Renderer> renderer_;
    eng::UiRenderer ui_;  // after the renderer: destroyed first
    eng::OffscreenTarget letterbox_;
    bool followQuality_ = false, qualityScale_ = false;
};

}  // namespace app
