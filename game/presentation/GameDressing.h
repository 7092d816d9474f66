#pragma once
// The presentation's side of the scene assembly: makes the sound, particle and
// performance managers once per process and puts the UI animations on the
// screens the assembly lays out.
#include "game/flow/SceneDressing.h"

namespace game {

class GameDressing final : public SceneDressing {
public:
    void buildManagers(eng::World& world) override;
    void easeIn(eng::GameObject& go, float seconds) override;
    void playOnStart(eng::GameObject& go, int animNo) override;
    std::function<void(eng::GameObject&, float)> revealInTurn(eng::GameObject& owner) override;
    void squeezeOnClick(eng::Button& button) override;
    void adLoadingOverlay(eng::GameObject& canvas, eng::CanvasGroup& panel, eng::Image& bar) override;

    // Installs one process-wide GameDressing as SceneDressing::current().
    static void install();
};

}  // namespace game
