#include "engine/render/OffscreenTarget.h"

namespace eng {

namespace {

// One triangle over the whole viewport; the texture coordinates run 0..1 across it.
const char* kScaleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* kScaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 outColor;
void main() {
    outColor = textureLod(uPicture, vUv, 0.0);  // one level: no level of detail to work out per pixel
}
)";

}  // namespace

OffscreenTarget::~OffscreenTarget() {
    release();
    if (vertexArray_) glApi().DeleteVertexArrays(1, &vertexArray_);
}

bool OffscreenTarget::bind(int width, int height, std::string& error) {
    const GlApi& gl = glApi();
    if (framebuffer_ && (width != width_ || height != height_)) release();
    if (!framebuffer_) {
        gl.GenFramebuffers(1, &framebuffer_);
        gl.GenTextures(1, &colour_);
        gl.BindTexture(GL_TEXTURE_2D, colour_);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.BindTexture(GL_TEXTURE_2D, 0);
        gl.GenRenderbuffers(1, &depth_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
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

void OffscreenTarget::drawInto(GLuint framebuffer, int x, int y, int width, int height) {
    const GlApi& gl = glApi();
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (!vertexArray_) {
        std::string error;
        if (!program_.build("scale up", kScaleVertex, kScaleFragment, error)) return;
        program_.use();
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
    gl.BindVertexArray(vertexArray_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
}

void OffscreenTarget::release() {
    if (!framebuffer_) return;
    const GlApi& gl = glApi();
    gl.DeleteFramebuffers(1, &framebuffer_);
    gl.DeleteTextures(1, &colour_);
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
