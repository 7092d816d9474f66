#pragma once
// An SDL window with an OpenGL 3.3 core context. Opening never crashes: with
// no display, no video driver or no suitable OpenGL it returns nothing and
// says why, and how to run without a window.
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowConfig {
    std::string title = "Sugarline";
    int width = 720;   // pixels
    int height = 1280;
    bool visible = true;          // false: a hidden window, for screenshots and tests
    bool vsync = true;
    bool resizable = true;
    // With no display, render through SDL's window-less "offscreen" driver
    // instead of failing (for screenshots of headless runs).
    bool allowOffscreen = false;
};

// A hidden window of this size for screenshots, tests and benchmarks: no
// vsync, a fixed size, and SDL's window-less driver when there is no display.
inline WindowConfig hiddenWindowConfig(int width, int height) {
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.visible = false;
    config.vsync = false;
    config.resizable = false;
    config.allowOffscreen = true;
    return config;
}

class RenderWindow {
public:
    // None when no window can be made here; `error` then says why.
    static std::unique_ptr<RenderWindow> open(const WindowConfig& config, std::string& error);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    void drawableSize(int& width, int& height) const;
    void swap();

    const std::string& videoDriver() const { return driver_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }

private:
    RenderWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    std::string glVersion_;
    std::string glRenderer_;
};

// Why a window cannot be opened here before trying, or empty when it looks
// possible: no SDL_VIDEODRIVER chosen and neither DISPLAY nor WAYLAND_DISPLAY set.
std::string displayProblem(bool allowOffscreen);

}  // namespace eng
