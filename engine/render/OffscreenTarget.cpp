#include "engine/render/OffscreenTarget.h"

namespace eng {

OffscreenTarget::~OffscreenTarget() { release(); }

bool OffscreenTarget::bind(int width, int height, std::string& error) {
    const GlApi& gl = glApi();
    if (framebuffer_ && (width != width_ || height != height_)) release();
    if (!framebuffer_) {
        gl.GenFramebuffers(1, &framebuffer_);
        gl.GenRenderbuffers(1, &colour_);
        gl.GenRenderbuffers(1, &depth_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, colour_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            release();
            error = "the offscreen framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                    " is incomplete (status " + std::to_string(status) + ")";
            return false;
        }
        width_ = width;
        height_ = height;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void OffscreenTarget::blitTo(GLuint framebuffer, int x, int y, int width, int height) const {
    const GlApi& gl = glApi();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl.Disable(GL_SCISSOR_TEST);
    gl.BlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void OffscreenTarget::release() {
    if (!framebuffer_) return;
    const GlApi& gl = glApi();
    gl.DeleteFramebuffers(1, &framebuffer_);
    gl.DeleteRenderbuffers(1, &colour_);
    gl.DeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

GLuint boundDrawFramebuffer() {
    GLint bound = 0;
    glApi().GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

}  // namespace eng
