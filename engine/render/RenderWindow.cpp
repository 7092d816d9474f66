#include "engine/render/RenderWindow.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/render/GlApi.h"

namespace eng {

namespace {

const char* kHowToRunWithoutWindow =
    "run with --headless, under xvfb-run -a -s \"-screen 0 720x1280x24\", "
    "or with SDL_VIDEODRIVER=offscreen to render without a window";

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool windowless(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

std::string displayProblem(bool allowOffscreen) {
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY") || allowOffscreen) return {};
    return std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; ") + kHowToRunWithoutWindow;
}

std::unique_ptr<RenderWindow> RenderWindow::open(const WindowConfig& config, std::string& error) {
    error.clear();
    if (std::string problem = displayProblem(config.allowOffscreen); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    const bool userChoseDriver = set("SDL_VIDEODRIVER");
    const bool haveDisplay = set("DISPLAY") || set("WAYLAND_DISPLAY");
    // A hint, not the environment: a driver the user named still wins.
    if (!userChoseDriver && !haveDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError() + "; " + kHowToRunWithoutWindow;
        return nullptr;
    }
    std::unique_ptr<RenderWindow> w(new RenderWindow());
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL falls back to its window-less driver when the display cannot be
    // reached; a window that nobody can see is only wanted when asked for.
    if (windowless(w->driver_) && !userChoseDriver && !config.allowOffscreen) {
        error = "no display: the display server could not be reached (SDL chose '" + w->driver_ + "'); " +
                kHowToRunWithoutWindow;
        return nullptr;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Colour only: the 3D scene draws into a buffer of its own with depth
    // (see Renderer). With a depth buffer on the window a software
    // rasteriser does more work in each full-size pass (the scale-up, the
    // UI) although neither tests depth: about 6 % more work in a frame of a
    // shipped level at half scale.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    std::string missing;
    if (!loadGlApi(missing)) {
        error = "the OpenGL context lacks " + missing;
        return nullptr;
    }
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);  // refused by window-less drivers; harmless

    const GlApi& gl = glApi();
    auto text = [&](GLenum what) {
        const GLubyte* s = gl.GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    w->glVersion_ = text(GL_VERSION);
    w->glRenderer_ = text(GL_RENDERER);
    return w;
}

RenderWindow::~RenderWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void RenderWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
