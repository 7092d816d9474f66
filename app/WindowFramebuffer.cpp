/*
 * Keeps an offscreen picture with colour and depth-stencil storage, and copies it scaled into a
 * box of the window. A frame calls bind(), draws, then calls present(); the storage lives on
 * between frames and is remade when the size changes. The OpenGL entry points are looked up once
 * and shared by all the methods, which need the window's context current. Without the render
 * backend bind() fails with a reason and the rest does nothing.
 */
#include "app/WindowFramebuffer.h"

#if SUGARLINE_HAS_RENDER
#include <SDL.h>

#include "engine/render/GlApi.h"
#endif

namespace app {

#if SUGARLINE_HAS_RENDER

namespace {

// Framebuffer objects are core OpenGL 3.3; the engine's table lists only what
// the scene needs, so these few are looked up here.
struct FramebufferApi {
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;

    // bind() asks this before its first OpenGL call, since one null pointer among the ten would
    // crash when called.
    bool complete() const {
        return GenFramebuffers && BindFramebuffer && DeleteFramebuffers && GenRenderbuffers && BindRenderbuffer &&
               RenderbufferStorage && DeleteRenderbuffers && FramebufferRenderbuffer && CheckFramebufferStatus &&
               BlitFramebuffer;
    }
};

// The table is filled on the first call and kept for the life of the process, so that call must
// come after the context is made current.
const FramebufferApi& fbApi() {
    static const FramebufferApi api = [] {
        FramebufferApi a;
        auto load = [](auto& fn, const char* name) {
            // SDL hands back an untyped pointer; the cast takes its target type from the field
            // passed in. A null result stays in the field for complete() to find.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_GL_GetProcAddress(name));
        };
        load(a.GenFramebuffers, "glGenFramebuffers");
        load(a.BindFramebuffer, "glBindFramebuffer");
        load(a.DeleteFramebuffers, "glDeleteFramebuffers");
        load(a.GenRenderbuffers, "glGenRenderbuffers");
        load(a.BindRenderbuffer, "glBindRenderbuffer");
        load(a.RenderbufferStorage, "glRenderbufferStorage");
        load(a.DeleteRenderbuffers, "glDeleteRenderbuffers");
        load(a.FramebufferRenderbuffer, "glFramebufferRenderbuffer");
        load(a.CheckFramebufferStatus, "glCheckFramebufferStatus");
        load(a.BlitFramebuffer, "glBlitFramebuffer");
        return a;
    }();
    return api;
}

}  // namespace

bool WindowFramebuffer::bind(int width, int height, std::string& error) {
    const FramebufferApi& fb = fbApi();
    if (!fb.complete()) {
        error = "the OpenGL context lacks framebuffer objects";
        return false;
    }
    // Renderbuffer storage has a fixed size, so a new size means new objects. With the same size
    // the block below is skipped and the old buffer is bound again.
    if (framebuffer_ && (width != width_ || height != height_)) release();
    if (!framebuffer_) {
        fb.GenFramebuffers(1, &framebuffer_);
        fb.GenRenderbuffers(1, &colour_);
        fb.GenRenderbuffers(1, &depth_);
        fb.BindRenderbuffer(GL_RENDERBUFFER, colour_);
        fb.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        fb.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Depth and stencil share one packed renderbuffer, which is why a single attach call at
        // the combined attachment point serves both.
        fb.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        fb.BindRenderbuffer(GL_RENDERBUFFER, 0);
        fb.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = fb.CheckFramebufferStatus(GL_FRAMEBUFFER);
        fb.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            // Gives back the three names and zeroes them, so the next bind() starts afresh instead
            // of reusing a half-made buffer.
            release();
            error = "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
            return false;
        }
        // Noted only once the buffer is complete: present() uses this size as the source
        // rectangle.
        width_ = width;
        height_ = height;
    }
    fb.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void WindowFramebuffer::present(const Letterbox& box, int drawableWidth, int drawableHeight) {
    const FramebufferApi& fb = fbApi();
    const eng::GlApi& gl = eng::glApi();
    fb.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, drawableWidth, drawableHeight);
    // Scissor and colour mask both limit a clear, so settings left over from the drawing could
    // leave parts of the bars unpainted.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    if (!framebuffer_) return;
    // Only the reading side moves to the offscreen buffer; the drawing side stays on the window,
    // bound above.
    fb.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // The blit takes corners, not sizes: a box at x 100 with width 400 runs from 100 to 500.
    fb.BlitFramebuffer(0, 0, width_, height_, box.x, box.y, box.x + box.width, box.y + box.height,
                       GL_COLOR_BUFFER_BIT, GL_LINEAR);
    fb.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void WindowFramebuffer::release() {
    // The three names are made and deleted together, so this one stands for all. It also makes a
    // second release harmless.
    if (!framebuffer_) return;
    const FramebufferApi& fb = fbApi();
    fb.DeleteFramebuffers(1, &framebuffer_);
    fb.DeleteRenderbuffers(1, &colour_);
    fb.DeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

// Deleting OpenGL names needs the context, so a buffer still held must go before the window's
// context does.
WindowFramebuffer::~WindowFramebuffer() { release(); }

#else

bool WindowFramebuffer::bind(int, int, std::string& error) {
    error = "this build has no window support";
    return false;
}
void WindowFramebuffer::present(const Letterbox&, int, int) {}
void WindowFramebuffer::release() {}
WindowFramebuffer::~WindowFramebuffer() = default;

#endif

}  // namespace app
