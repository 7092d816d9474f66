#pragma once
// What the scene assembly asks of the presentation: its process-wide managers
// (sound, particles, performance) and the UI animations on the screens the
// assembly lays out. Flow owns this interface and the presentation implements it
// (GameDressing); the game module installs that one when it registers the game.
// Without one the scene is built bare: no managers, no UI animations.
#include <functional>

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class World;
}  // namespace eng

namespace game {

class SceneDressing {
public:
    virtual ~SceneDressing() = default;

    // Makes the process-wide presentation managers that do not exist yet.
    virtual void buildManagers(eng::World& world) = 0;
    // Grows `go` in from a little under full size each time it is shown (seconds long).
    virtual void easeIn(eng::GameObject& go, float seconds) = 0;
    // Plays animator state "B" + animNo of `go` when it starts.
    virtual void playOnStart(eng::GameObject& go, int animNo) = 0;
    // Shows objects one after another once `owner` is shown: the returned function
    // adds one object with the seconds to wait before it, in showing order.
    virtual std::function<void(eng::GameObject&, float)> revealInTurn(eng::GameObject& owner) = 0;
    // A click squeezes the button's face; its click listeners still act at once.
    virtual void squeezeOnClick(eng::Button& button) = 0;
    // The loading overlay of adverts on `canvas`: `panel` fades in, `bar` fills.
    virtual void adLoadingOverlay(eng::GameObject& canvas, eng::CanvasGroup& panel, eng::Image& bar) = 0;

    // The installed dressing, or the bare one.
    static SceneDressing& current();
    // Dresses every later scene with `dressing` (which must outlive its use); null: bare.
    static void install(SceneDressing* dressing);
};

}  // namespace game
