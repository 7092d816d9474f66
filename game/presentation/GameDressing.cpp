/*
 * Adds the presentation components to objects that the scene assembly has laid out, through the
 * SceneDressing interface. install registers one shared instance, after which the assembly's calls
 * arrive here. Apart from that instance the class holds no state: each method attaches and
 * configures components on the objects it is given.
 */
#include "game/presentation/GameDressing.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/SceneKit.h"
#include "game/presentation/AdLoadingPanel.h"
#include "game/presentation/AnimationControll.h"
#include "game/presentation/AnimationHandler.h"
#include "game/presentation/EnableWithDelay.h"
#include "game/presentation/GameParticles.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/PerformanceHandler.h"
#include "game/presentation/PlayAnimation.h"
#include "game/presentation/SoundManager.h"

namespace game {

void GameDressing::buildManagers(eng::World& world) {
    // Process-wide: made on the first load only; later copies would remove themselves anyway.
    if (!SoundManager::Instance) buildSoundManager(world);
    if (!ParticleManager::Instance) buildParticleManager(world);
    if (!PerformanceHandler::Instance) buildPerformanceHandler(world);
}

void GameDressing::easeIn(eng::GameObject& go, float seconds) {
    auto& enter = go.addComponent<AnimationHandler>();
    enter.type = AnimationType::Enter;
    enter.time = seconds;
    enter.from = eng::Vec3(0.6f);
    enter.PlayOnAwake = true;
    // Out-back: a quick rise that overshoots a little and settles at full size.
    enter.curve = eng::AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.06f, 0.3f, 0.3f}, {1, 1, 0, 0}});
}

void GameDressing::playOnStart(eng::GameObject& go, int animNo) { go.addComponent<PlayAnimation>().animNo = animNo; }

// Returns a function that appends to the owner's reveal list; the order of calls is the order of
// showing. Fill the list before the owner is enabled, as the routine copies it then and misses
// later entries. Once the owner is destroyed, calls do nothing.
std::function<void(eng::GameObject&, float)> GameDressing::revealInTurn(eng::GameObject& owner) {
    eng::Ref<EnableWithDelay> reveal = &owner.addComponent<EnableWithDelay>();
    return [reveal](eng::GameObject& shown, float delay) {
        if (EnableWithDelay* list = reveal.get()) list->ObjectsToShow.push_back({&shown, delay});
    };
}

// The animator goes on the button's own object, since the controller's tracks scale the object
// that carries it. The press keeps its defaults, Pressed and 0.3 s; the delayed action is left for
// others to wire.
void GameDressing::squeezeOnClick(eng::Button& button) {
    eng::GameObject& face = button.gameObject();
    auto& animator = face.addComponent<eng::Animator>();
    animator.setController(AnimationControll::PressAndClose());
    auto& press = face.addComponent<AnimationControll>();
    press.btn = &button;
    press.animator = &animator;
}

void GameDressing::adLoadingOverlay(eng::GameObject& canvas, eng::CanvasGroup& panel, eng::Image& bar) {
    auto& overlay = canvas.addComponent<AdLoadingPanel>();
    // The references are private members, so they are set by name. The names must match the
    // strings in AdLoadingPanel::reflect.
    kit::setReference(overlay, "Panel", &panel);
    kit::setReference(overlay, "LoadingBar", &bar);
}

void GameDressing::install() {
    // A local static is built on the first call and lasts until the process exits, so the
    // registered pointer stays valid across scene loads.
    static GameDressing dressing;
    SceneDressing::install(&dressing);
}

}  // namespace game
