#pragma once
// A colour buffer, with a depth buffer when asked for, drawn into instead of
// the window, then scaled into a rectangle of another framebuffer with a
// linear filter. The scene draws into one (with depth) at its render scale,
// with or without multisampled edges; the window uses one without depth to
// letterbox a picture of another shape. A multisampled
// target draws into sample buffers and resolves them into its picture before
// the picture is shown.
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

    // Makes the buffer the drawing target, (re)made at this size (pixels) and
    // number of samples a pixel (0 or 1: none; above the driver's maximum: its
    // maximum), with a depth buffer or without one. Needs a current context;
    // false, with the reason, when it cannot be made.
    bool bind(int width, int height, std::string& error, int samples = 0, bool depth = true);
    // Draws the whole picture, scaled with a linear filter, over the rectangle
    // (pixels, bottom-left origin) of `framebuffer` (0: the window's), and
    // leaves that framebuffer bound with the rectangle as the viewport. A
    // textured quad: on a software rasteriser several times cheaper than
    // a framebuffer blit.
    void drawInto(GLuint framebuffer, int x, int y, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }  // 0: not multisampled
    void release();

private:
    bool make(int width, int height, int samples, bool depth, std::string& error);
    void resolve();

    GLuint framebuffer_ = 0, colour_ = 0 /* texture */, depth_ = 0;
    GLuint sampleFramebuffer_ = 0, sampleColour_ = 0, sampleDepth_ = 0;  // multisampled: drawn into, then resolved
    int samples_ = 0;
    bool hasDepth_ = false;
    ShaderProgram program_;  // made on the first draw
    GLuint vertexArray_ = 0;
    int width_ = 0, height_ = 0;
};

// The framebuffer that draws go to now (0: the window's).
GLuint boundDrawFramebuffer();

}  // namespace eng
