#include "app/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/flow/FailScreen.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"

namespace app {

namespace {

constexpr int kMenuFrames = 30;         // let the menu show for half a second first
constexpr int kFingerId = 0;
constexpr float kLookAhead = 14;        // track units ahead that the bot weighs
constexpr float kNear = -0.3f;          // just behind the front cake it is too late to swerve
constexpr float kPixelsPerUnit = 14;    // drag per frame per unit of lateral error
constexpr float kMaxDragPixels = 24;    // fastest drag per frame
constexpr int kReadFramesMin = 20;      // a choice is read for 1/3 s ...
constexpr int kReadFramesMax = 100;     // ... to 5/3 s before a button is tapped
constexpr int kTourOneIn = 3;           // the menu's panels are visited before one run in three

// The menu's panel buttons and the panels they open (found only while shown).
constexpr const char* kMenuButtons[] = {"Canvas/MainMenuScreen/SettingsButton", "Canvas/MainMenuScreen/DailyButton",
                                        "Canvas/MainMenuScreen/ChestButton", "Canvas/MainMenuScreen/GiftBoxButton",
                                        "Canvas/RandomGiftCorner/RandomGiftButton"};
constexpr const char* kMenuPanels[] = {"Canvas/WelcomeBackPanel", "Canvas/SettingsPanel",   "Canvas/ChestRoom",
                                       "Canvas/DailyRewardPanel", "Canvas/RandomGiftPopup", "Canvas/GiftBoxPanel"};

// How much the bot wants a pickup: positive attracts, negative repels.
float appeal(const game::Pickable_Cup& p) {
    using game::PickableCupType;
    const bool good = p.objType == game::ObjectType::Good;
    switch (p.PickType) {
        case PickableCupType::None: return 0;  // a cake already carried
        case PickableCupType::IncreaseMold: return good ? 3.0f : -1.0f;
        case PickableCupType::Hurdle:
        case PickableCupType::Fall: return -6.0f;
        case PickableCupType::Sell: return good ? 0.5f : -2.0f;
        case PickableCupType::extraPath: return 0.5f;
        default: return good ? 2.0f : -4.0f;
    }
}

}  // namespace

float AutoPilot::chooseLane(eng::World& world, const game::PlayerMovement& runner) {
    const eng::Vec3 at = runner.transform().position();
    const float width = std::max(runner.RampWidth, 0.5f);
    // Distances count from the front of the line of cakes: that is what meets the track first.
    float front = at.z;
    if (runner.CakeRef)
        for (const auto& cake : runner.CakeRef->AllObjsToFollow)
            if (cake) front = std::max(front, cake->transform().position().z);
    struct Ahead {
        float x, halfWidth, weight;
    };
    std::vector<Ahead> ahead;
    for (game::Pickable_Cup* p : world.findObjectsOfType<game::Pickable_Cup>()) {
        if (p->colider && !p->colider->isActiveAndEnabled()) continue;  // already used
        const eng::Vec3 pos = p->transform().position();
        const float distance = pos.z - front;
        if (distance < kNear || distance > kLookAhead) continue;
        const float value = appeal(*p);
        if (value == 0) continue;
        const float halfWidth = p->colider ? p->colider->bounds().size().x * 0.5f + 0.35f : 0.8f;
        // Nearer things count more: they are the next decision.
        ahead.push_back({pos.x, halfWidth, value * (1.0f - (distance - kNear) / (kLookAhead - kNear) * 0.6f)});
    }
    constexpr int kLanes = 9;
    float best = at.x, bestScore = -1e9f;
    for (int lane = 0; lane < kLanes; ++lane) {
        const float x = -width + 2 * width * static_cast<float>(lane) / (kLanes - 1);
        float score = -0.05f * std::abs(x - at.x);  // stay put unless something is worth it
        for (const Ahead& a : ahead)
            if (std::abs(a.x - x) <= a.halfWidth) score += a.weight;
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

void AutoPilot::beginFrame(eng::World& world) {
    auto* input = world.system<eng::Input>();
    if (!input) return;
    // A scene load forgets the finger: the new touch area never saw it go down.
    if (sceneLoads_ != world.sceneLoads()) {
        if (down_) input->queue(eng::InputEvent::touchUp(kFingerId, finger_));
        down_ = false;
        waited_ = 0;
        toured_ = false;
        sceneLoads_ = world.sceneLoads();
    }
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || !gm->Player) return;
    if (eng::GameObject* panel = choicePanel(world, *gm)) {
        choose(world, *input, *gm, *panel);
        return;
    }
    choosingOn_ = nullptr;
    const bool menuUp = gm->MainMenuScreen && gm->MainMenuScreen->activeInHierarchy();
    if (!down_ && menuUp && !game::FixedTouchField::Flag) {
        if (++waited_ < kMenuFrames) return;
        if (tourMenu(world, *input)) return;
        // A panel over the menu (the shop on some levels) is closed first, as a player would.
        if (gm->ShopPanel && gm->ShopPanel->activeInHierarchy()) {
            if (waited_ % 10 == 0) tapButton(*input, gm->ShopPanel->transform(), "Close");
            return;
        }
        finger_ = {input->screenWidth() * 0.5f, input->screenHeight() * 0.3f};
        input->queue(eng::InputEvent::touchDown(kFingerId, finger_));
        down_ = true;
        return;
    }
    if (down_) steer(world, *input, *gm->Player);
}

eng::GameObject* AutoPilot::choicePanel(eng::World& world, game::GameManager& gm) {
    if (eng::GameObject* advert = world.find("AdOverlay/Panel")) return advert;
    auto shown = [](eng::GameObject* o) { return o && o->activeInHierarchy() ? o : nullptr; };
    if (auto* p = shown(gm.cakeUpgradeScreen.get())) return p;
    if (auto* p = shown(gm.endingAnimation ? &gm.endingAnimation->gameObject() : nullptr)) return p;
    if (auto* p = shown(gm.LevelCompleteScreen.get())) return p;
    if (auto* p = shown(gm.LevelFailScreen ? &gm.LevelFailScreen->gameObject() : nullptr)) return p;
    for (const char* path : kMenuPanels)
        if (eng::GameObject* p = world.find(path)) return p;
    return nullptr;
}

bool AutoPilot::tourMenu(eng::World& world, eng::Input& input) {
    if (toured_) return false;
    toured_ = true;
    // The first level is played straight away, as a new player would.
    if (game::GameData::VisibleLevelId() == 0 || choices_.range(0, kTourOneIn) != 0) return false;
    const int pick = choices_.range(0, static_cast<int>(std::size(kMenuButtons)));
    eng::GameObject* button = world.find(kMenuButtons[pick]);
    if (!button) return false;
    tap(input, *button);
    return true;
}

void AutoPilot::choose(eng::World& world, eng::Input& input, game::GameManager& gm, eng::GameObject& panel) {
    (void)world;
    if (choosingOn_.get() != &panel) {
        choosingOn_ = &panel;
        readFrames_ = choices_.range(kReadFramesMin, kReadFramesMax);
        // Now and then the customer is left to react on its own when the countdown ends.
        lettingTimerChoose_ = gm.endingAnimation && &panel == &gm.endingAnimation->gameObject() &&
                              choices_.range(0, 4) == 0;
    }
    if (lettingTimerChoose_ || --readFrames_ > 0) return;
    std::vector<eng::Button*> pressable;
    for (eng::Button* b : panel.getComponentsInChildren<eng::Button>())
        if (b->isInteractable()) pressable.push_back(b);
    // An advert is closed, never skipped: a player wants the reward.
    if (panel.name == "Panel")
        std::erase_if(pressable, [](eng::Button* b) { return b->gameObject().name != "Close"; });
    // The privacy link would leave the game for the browser.
    std::erase_if(pressable, [](eng::Button* b) { return b->gameObject().name == "PrivacyButton"; });
    if (pressable.empty()) return;  // waiting on the game (a paid screen counting to its reload)
    eng::Button* pick = pressable[static_cast<std::size_t>(choices_.range(0, static_cast<int>(pressable.size())))];
    tap(input, pick->gameObject());
    // The same panel may ask again (a second card): read it afresh.
    readFrames_ = choices_.range(kReadFramesMin, kReadFramesMax);
}

void AutoPilot::tap(eng::Input& input, eng::GameObject& button) {
    auto* rect = button.getComponent<eng::RectTransform>();
    if (!rect) return;
    const eng::Vec2 at = rect->screenRect().center();
    input.queue(eng::InputEvent::touchDown(kFingerId + 1, at));
    input.queue(eng::InputEvent::touchUp(kFingerId + 1, at));
}

void AutoPilot::tapButton(eng::Input& input, eng::Transform& panel, const std::string& name) {
    if (eng::Transform* button = panel.find(name)) tap(input, button->gameObject());
}

void AutoPilot::steer(eng::World& world, eng::Input& input, const game::PlayerMovement& runner) {
    const float target = chooseLane(world, runner);
    const float error = target - runner.transform().position().x;
    const float drag = std::clamp(error * kPixelsPerUnit, -kMaxDragPixels, kMaxDragPixels);
    if (std::abs(drag) < 0.5f) return;
    const float w = static_cast<float>(input.screenWidth());
    // Out of room at the screen's edge: lift the finger and put it down mid-screen.
    if (finger_.x + drag < 0.05f * w || finger_.x + drag > 0.95f * w) {
        input.queue(eng::InputEvent::touchUp(kFingerId, finger_));
        finger_.x = 0.5f * w;
        input.queue(eng::InputEvent::touchDown(kFingerId, finger_));
        return;
    }
    finger_.x += drag;
    input.queue(eng::InputEvent::touchMove(kFingerId, finger_));
}

}  // namespace app
