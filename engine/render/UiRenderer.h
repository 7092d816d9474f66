#pragma once
// Draws the world's canvases over the 3D frame, in one pass after the scene:
//
//   eng::UiRenderer ui;                 // once, with the GL context current
//   if (!ui.init(error)) ...            // shaders, sprite atlas, fonts
//   ...
//   renderer->render(eng::buildRenderFrame(world));
//   ui.draw(world, renderer->width(), renderer->height());
//   renderer->present();
//
// UI coordinates (pixels of the input's screen size) are stretched over the
// drawable, so a high-density drawable shows the same layout. Depth test and
// face culling are off for the pass (the 2D quads have either winding) and
// restored after it. A missing font is reported once by init; text is then
// skipped and everything else still draws.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiFont.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/UiSpriteAtlas.h"

namespace eng {

class World;

struct UiFontPaths {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// The UI's pictures made on the CPU: the sprite atlas and both font faces
// with their rims. They need no GL context, so a window can have them made
// on another thread while it opens its context.
struct UiArt {
    UiSpriteAtlas atlas;  // paints every sprite
    UiFont regular, bold;
    std::string fontWarning;  // empty when both faces loaded
    static std::unique_ptr<UiArt> make(const UiFontPaths& fonts = {});
};

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current context with the GL table loaded. False only when the
    // shader does not build; font problems go to `warning` and init succeeds.
    bool init(std::string& error, const UiFontPaths& fonts = {}) { return init(error, UiArt::make(fonts)); }
    // The same with pictures already made (see UiArt); `art` must not be empty.
    bool init(std::string& error, std::unique_ptr<UiArt> art);
    std::string fontWarning() const { return fontWarning_; }

    // Lays out the world's UI and draws it into a viewport of that size (pixels).
    void draw(World& world, int viewportWidth, int viewportHeight);
    // The same in two halves: the layout and triangles on the CPU, which can
    // run while the rasteriser works on the scene, then the drawing.
    void prepare(World& world);
    void drawPrepared(int viewportWidth, int viewportHeight);

    int lastVertexCount() const { return static_cast<int>(vertices_.size()); }

private:
    GLuint upload(const std::vector<std::uint8_t>& pixels, int w, int h, bool rgba);

    ShaderProgram spriteProgram_, textProgram_, plainProgram_, rimProgram_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint sprites_ = 0, font_ = 0, bold_ = 0, fontRim_ = 0, boldRim_ = 0;
    std::unique_ptr<UiArt> art_;
    std::vector<UiVertex> vertices_;
    Vec2 screen_{1, 1};  // the UI's screen size in its own pixels, from prepare()
    std::string fontWarning_;
    bool ready_ = false;
};

}  // namespace eng
