/*
 * Keeps the one process-wide dressing that current hands out. It starts as a Bare that does
 * nothing, so callers need no null test.
 */
#include "game/flow/SceneDressing.h"

namespace game {

namespace {

class Bare final : public SceneDressing {
public:
    void buildManagers(eng::World&) override {}
    void easeIn(eng::GameObject&, float) override {}
    void playOnStart(eng::GameObject&, int) override {}
    std::function<void(eng::GameObject&, float)> revealInTurn(eng::GameObject&) override {
        // A callable that does nothing, since calling an empty std::function would throw.
        return [](eng::GameObject&, float) {};
    }
    void squeezeOnClick(eng::Button&) override {}
    void adLoadingOverlay(eng::GameObject&, eng::CanvasGroup&, eng::Image&) override {}
};

Bare bare;
SceneDressing* installed = &bare;

}  // namespace

SceneDressing& SceneDressing::current() { return *installed; }

void SceneDressing::install(SceneDressing* dressing) { installed = dressing ? dressing : &bare; }

}  // namespace game
