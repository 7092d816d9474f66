#include "app/WindowLoop.h"

#include <cstdio>

#if SUGARLINE_HAS_RENDER
#include <SDL.h>

#include "app/WindowClock.h"
#include "app/WindowGraphics.h"
#include "app/WindowInput.h"
#include "engine/content/ParsedFiles.h"
#include "engine/input/Input.h"
#include "engine/sound/AudioMixer.h"
#if SUGARLINE_HAS_AUDIO
#include "engine/audio/AudioOutput.h"
#endif
#endif

namespace app {

#if SUGARLINE_HAS_RENDER

namespace {

class WindowSession {
public:
    WindowSession(eng::World& world, const Options& o, FrontendRun& run, WindowGraphics& g)
        : world_(world), options_(o), run_(run), graphics_(g), input_(*world.system<eng::Input>()) {
        aspect_ = static_cast<float>(o.windowWidth) / static_cast<float>(o.windowHeight);
        // A replay shows the screen it was recorded on.
        if (const InputReplay* replay = run.replay())
            if (auto screen = replay->screen(); screen && screen->first > 0 && screen->second > 0)
                aspect_ = static_cast<float>(screen->first) / static_cast<float>(screen->second);
        window_ = g.renderer().window().sdlWindow();
        if (o.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        minimised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
        clock_.setMinimised(minimised_, now());
    }

    ~WindowSession() {
#if SUGARLINE_HAS_AUDIO
        sound_.reset();  // the device stops pulling from the mixer before the world can go
        if (auto* mixer = world_.system<eng::AudioMixer>()) mixer->setDeviceDriven(false);
#endif
    }

    int run() {
        updateGeometry();
        clock_.frameElapsed(now());
        while (!quit_) {
            pumpEvents();
            if (quit_) break;
            if (clock_.paused()) {
                waitWhilePaused();
                continue;
            }
            const double frameStart = now();
            const float dt = run_.frameTime(clock_.frameElapsed(frameStart));
            world_.step(dt);
            drawAndPresent();
            // The sound device opens once the first picture is up: finding
            // one can take a tenth of a second, and the first frame should
            // not wait for it (until then sounds keep the game's clock).
            if (!soundOpened_) {
                openSound();
                // The first picture is up: the parsed content kept for another
                // session in this process is of no use to a window and holds a
                // few MB (a later load parses its file again).
                eng::ParsedFiles::forget();
            }
            if (run_.over()) break;
            pace(frameStart, dt);
        }
        return 0;
    }

private:
    static double now() {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void openSound() {
        soundOpened_ = true;
#if SUGARLINE_HAS_AUDIO
        auto* mixer = world_.system<eng::AudioMixer>();
        if (!mixer) return;
        sound_ = eng::AudioOutput::open(eng::AudioConfig{}, mixer->deviceCallback());
        if (!sound_->silent()) return;
        // Nothing pulls samples: sounds keep the game's clock, so they still end on time.
        mixer->setDeviceDriven(false);
        if (!options_.quiet) std::fprintf(stderr, "sugarline: no sound: %s\n", sound_->problem().c_str());
#endif
    }

    void pauseSound(bool paused) {
#if SUGARLINE_HAS_AUDIO
        if (sound_) sound_->pause(paused);
#else
        (void)paused;
#endif
    }

    void pausedChanged() {
        pauseSound(clock_.paused());
        if (!clock_.paused()) return;
        // Their releases would come while the game is not looking.
        std::vector<eng::InputEvent> released;
        windowInput_.releaseAll(released);
        for (const auto& e : released) input_.queue(e);
    }

    void updateGeometry() {
        geometry_ = graphics_.geometry(aspect_);
        const Letterbox& box = geometry_.box;
        if (box.width != screenWidth_ || box.height != screenHeight_) {
            screenWidth_ = box.width;
            screenHeight_ = box.height;
            input_.queue(eng::InputEvent::screen(box.width, box.height));
        }
    }

    void pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                return;
            case SDL_WINDOWEVENT:
                handleWindowEvent(e);
                return;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11) {
                    if (!e.key.repeat) toggleFullscreen();
                    return;
                }
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_F11) return;
                break;
            default:
                break;
        }
        if (clock_.paused()) return;
        events_.clear();
        windowInput_.translate(e, geometry_, events_);
        for (const auto& ev : events_) input_.queue(ev);
    }

    void handleWindowEvent(const SDL_Event& e) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                quit_ = true;
                return;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                updateGeometry();
                redrawIfPaused();
                return;
            case SDL_WINDOWEVENT_EXPOSED:
                redrawIfPaused();
                return;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised_ = true;
                if (clock_.setMinimised(true, now())) pausedChanged();
                return;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                if (clock_.setMinimised(false, now())) pausedChanged();
                return;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (clock_.setFocused(false, now())) pausedChanged();
                return;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (clock_.setFocused(true, now())) pausedChanged();
                return;
            default:
                return;
        }
    }

    void toggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 && !options_.quiet)
            std::fprintf(stderr, "sugarline: cannot switch fullscreen: %s\n", SDL_GetError());
        updateGeometry();
    }

    void waitWhilePaused() {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 250)) handle(e);
    }

    // Shows the frame as it stands, without stepping (a paused window being uncovered).
    void redrawIfPaused() {
        if (clock_.paused() && !minimised_) drawAndPresent();
    }

    void drawAndPresent() {
        updateGeometry();
        std::string error;
        if (!graphics_.draw(world_, geometry_, error) && !warnedLetterbox_) {
            warnedLetterbox_ = true;
            std::fprintf(stderr, "sugarline: warning: %s; the picture is stretched over the window\n", error.c_str());
        }
        graphics_.present();
    }

    // A replay keeps the recorded pace; a game asking for a frame rate gets it.
    void pace(double frameStart, float dt) {
        double wanted = 0;
        if (run_.replay()) wanted = dt;
        else if (world_.time().targetFrameRate > 0) wanted = 1.0 / world_.time().targetFrameRate;
        const double spent = now() - frameStart;
        if (wanted > spent + 0.001) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000.0));
    }

    eng::World& world_;
    const Options& options_;
    FrontendRun& run_;
    WindowGraphics& graphics_;
    eng::Input& input_;
    SDL_Window* window_ = nullptr;
    WindowInput windowInput_;
    WindowGeometry geometry_;
    std::vector<eng::InputEvent> events_;
    float aspect_ = 9.0f / 16.0f;
    int screenWidth_ = 0, screenHeight_ = 0;  // the game's screen as last told to the input
    WindowClock clock_;
    bool minimised_ = false;  // nothing to redraw while it is
    bool quit_ = false;
    bool warnedLetterbox_ = false;
    bool soundOpened_ = false;
#if SUGARLINE_HAS_AUDIO
    std::unique_ptr<eng::AudioOutput> sound_;
#endif
};

}  // namespace

int runWindow(eng::World& world, const Options& o, FrontendRun& run) {
    if (!world.system<eng::Input>()) {
        std::fprintf(stderr, "sugarline: the world has no input system\n");
        return 1;
    }
    // Touches and the mouse arrive once each: no made-up events in either direction.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    eng::WindowConfig config;
    config.width = o.windowWidth;
    config.height = o.windowHeight;
    config.vsync = o.vsync;
    std::string error, warning;
    auto graphics = WindowGraphics::open(config, o.renderScale.value_or(kDefaultRenderScale), error, warning);
    if (!graphics) {
        std::fprintf(stderr, "sugarline: %s\n", error.c_str());
        return 1;
    }
    if (!warning.empty() && !o.quiet) std::fprintf(stderr, "sugarline: warning: %s\n", warning.c_str());
    // A --render-scale keeps its scale.
    const std::string note = graphics->followQuality(!o.renderScale, !o.device.empty());
    if (!note.empty() && !o.quiet) std::fprintf(stderr, "sugarline: %s\n", note.c_str());
    WindowSession session(world, o, run, *graphics);
    return session.run();
}

#else

int runWindow(eng::World&, const Options&, FrontendRun&) {
    std::fprintf(stderr, "sugarline: this build has no SDL/OpenGL backend, so it cannot open a window; "
                         "run with --headless\n");
    return 1;
}

#endif

}  // namespace app
