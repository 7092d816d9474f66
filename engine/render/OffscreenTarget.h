#pragma once
// A colour and depth buffer drawn into instead of the window, then scaled
// into a rectangle of another framebuffer with a linear filter. The scene
// uses one to draw at a lower render scale; the window uses one to letterbox
// a picture of another shape.
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes the buffer the drawing target, (re)made at this size (pixels).
    // Needs a current context; false, with the reason, when it cannot be made.
    bool bind(int width, int height, std::string& error);
    // Draws the whole picture, scaled with a linear filter, over the rectangle
    // (pixels, bottom-left origin) of `framebuffer` (0: the window's), and
    // leaves that framebuffer bound with the rectangle as the viewport. A
    // textured triangle: on a software rasteriser several times cheaper than
    // a framebuffer blit.
    void drawInto(GLuint framebuffer, int x, int y, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    void release();

private:
    GLuint framebuffer_ = 0, colour_ = 0 /* texture */, depth_ = 0;
    ShaderProgram program_;  // made on the first draw
    GLuint vertexArray_ = 0;
    int width_ = 0, height_ = 0;
};

// The framebuffer that draws go to now (0: the window's).
GLuint boundDrawFramebuffer();

}  // namespace eng
