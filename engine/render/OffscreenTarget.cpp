/*
 * Manages a framebuffer that is rebuilt only when its size, sample count or depth setting changes,
 * and paints its picture into another framebuffer as a textured quad. A frame binds the target,
 * draws, then calls drawInto, which first resolves any samples into the texture. The sized buffers
 * come and go together, while the quad's program and vertex array are made once and outlive them.
 * All of it needs a current GL context.
 */
#include "engine/render/OffscreenTarget.h"

#include <algorithm>

namespace eng {

namespace {

// Two triangles over the whole viewport (a strip of four corners); the texture
// coordinates run 0..1 across it. A software rasteriser spots the pair as a
// screen-aligned rectangle and copies it by a fast path that one oversized
// triangle, clipped to the screen, does not get.
const char* kScaleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vUv = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kScaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 outColor;
void main() {
    outColor = texture(uPicture, vUv);  // one level, and the plain lookup the fast path recognises
}
)";

}  // namespace

// The vertex array is freed here and not in release, because it does not depend on the target's
// size.
OffscreenTarget::~OffscreenTarget() {
    release();
    if (vertexArray_) glApi().DeleteVertexArrays(1, &vertexArray_);
}

bool OffscreenTarget::bind(int width, int height, std::string& error, int samples, bool depth) {
    const GlApi& gl = glApi();
    // Limited before the comparison below: if 8 samples were asked for and the driver allowed 4,
    // comparing the raw 8 with the stored 4 would rebuild the target on every call.
    if (samples > 1) {
        GLint most = 0;
        gl.GetIntegerv(GL_MAX_SAMPLES, &most);
        samples = std::min(samples, static_cast<int>(most));
    }
    // One sample and none are the same thing, so both are stored as 0.
    if (samples < 2) samples = 0;
    if (framebuffer_ && (width != width_ || height != height_ || samples != samples_ || depth != hasDepth_)) release();
    if (!framebuffer_ && !make(width, height, samples, depth, error)) return false;
    // With multisampling, drawing goes to the sample buffers and the texture stays out of date
    // until resolve runs.
    gl.BindFramebuffer(GL_FRAMEBUFFER, samples_ ? sampleFramebuffer_ : framebuffer_);
    return true;
}

// Expects a released target. Builds the texture framebuffer first and, if samples are wanted, a
// second one of the same size. Leaves framebuffer 0 bound; bind chooses the final binding.
bool OffscreenTarget::make(int width, int height, int samples, bool depth, std::string& error) {
    const GlApi& gl = glApi();
    // A count of 0 makes plain storage. The count must equal that of the colour buffer beside it,
    // or the framebuffer is incomplete.
    auto depthBuffer = [&](GLuint& buffer, int count) {
        gl.GenRenderbuffers(1, &buffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (count) gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH24_STENCIL8, width, height);
        else gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    };
    // Checks the framebuffer bound at that moment. On failure everything made so far is freed and
    // the names return to 0, so the next bind starts afresh.
    auto complete = [&](const char* what) {
        const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status == GL_FRAMEBUFFER_COMPLETE) return true;
        release();
        error = std::string("the offscreen ") + what + " of " + std::to_string(width) + "x" + std::to_string(height) +
                " is incomplete (status " + std::to_string(status) + ")";
        return false;
    };

    gl.GenFramebuffers(1, &framebuffer_);
    gl.GenTextures(1, &colour_);
    gl.BindTexture(GL_TEXTURE_2D, colour_);
    // Blue first, as the window stores its pixels: the driver then scales the
    // picture up without converting each texel (half the cost on llvmpipe).
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps, and this texture has a single level, so it would
    // count as incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering at the border would blend in texels from the opposite
    // edge.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    // A resolved picture needs no depth of its own.
    if (depth && !samples) depthBuffer(depth_, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (depth_) gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (!complete("framebuffer")) return false;

    if (samples) {
        gl.GenFramebuffers(1, &sampleFramebuffer_);
        gl.GenRenderbuffers(1, &sampleColour_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, sampleColour_);
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        if (depth) depthBuffer(sampleDepth_, samples);
        gl.BindFramebuffer(GL_FRAMEBUFFER, sampleFramebuffer_);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampleColour_);
        if (sampleDepth_)
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sampleDepth_);
        if (!complete("multisampled framebuffer")) return false;
    }
    // Recorded only after both checks have passed, so the fields describe a complete target.
    width_ = width;
    height_ = height;
    samples_ = samples;
    hasDepth_ = depth;
    return true;
}

// Averages the samples into the texture. Source and destination rectangles are equal because GL
// does not scale a multisampled blit. Changes both the read and draw bindings.
void OffscreenTarget::resolve() {
    if (!samples_) return;
    const GlApi& gl = glApi();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, sampleFramebuffer_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // A blit obeys the scissor rectangle, so one left on would leave part of the picture stale.
    gl.Disable(GL_SCISSOR_TEST);
    gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Leaves the scissor test, depth test, culling and blending off, and its program and texture
// bound; later passes must set what they need.
void OffscreenTarget::drawInto(GLuint framebuffer, int x, int y, int width, int height) {
    const GlApi& gl = glApi();
    // Comes before the destination is bound, since resolving rebinds the framebuffers.
    resolve();
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The vertex array doubles as the sign that the program is ready. If the build fails it stays
    // 0, nothing is drawn, and the next call tries again.
    if (!vertexArray_) {
        std::string error;
        if (!program_.build("scale up", kScaleVertex, kScaleFragment, error)) return;
        program_.use();
        // Sets the sampler on the program in use, hence the use() just before. Texture unit 0 is
        // the one filled below.
        gl.Uniform1i(program_.uniform("uPicture"), 0);
        gl.GenVertexArrays(1, &vertexArray_);
    }
    gl.Viewport(x, y, width, height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_FALSE);
    program_.use();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, colour_);
    // Holds no attributes, as the shader derives the corners from gl_VertexID, but a core profile
    // refuses to draw without a vertex array bound.
    gl.BindVertexArray(vertexArray_);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.BindVertexArray(0);
    // Clearing depth also obeys this mask, so leaving it off would make later depth clears do
    // nothing.
    gl.DepthMask(GL_TRUE);
}

void OffscreenTarget::release() {
    const GlApi& gl = glApi();
    // Only what was made is freed, so a half-made target frees cleanly.
    if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
    if (colour_) gl.DeleteTextures(1, &colour_);
    if (depth_) gl.DeleteRenderbuffers(1, &depth_);
    if (sampleFramebuffer_) gl.DeleteFramebuffers(1, &sampleFramebuffer_);
    if (sampleColour_) gl.DeleteRenderbuffers(1, &sampleColour_);
    if (sampleDepth_) gl.DeleteRenderbuffers(1, &sampleDepth_);
    // Zeroed names make a second release harmless and tell bind to build again.
    framebuffer_ = colour_ = depth_ = 0;
    sampleFramebuffer_ = sampleColour_ = sampleDepth_ = 0;
    width_ = height_ = samples_ = 0;
    hasDepth_ = false;
}

// Asks GL itself instead of tracking bindings, so the answer holds whichever code bound the
// framebuffer.
GLuint boundDrawFramebuffer() {
    GLint bound = 0;
    glApi().GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

}  // namespace eng
