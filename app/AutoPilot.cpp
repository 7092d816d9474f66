#include "app/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/cakes/PickableCupType.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/flow/FailScreen.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/meta/ShopBtn.h"
#include "game/meta/ShopSystem.h"
#include "game/meta/TabButtonUI.h"
#include "game/meta/TabsUI.h"
#include "game/meta/Upgrading.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"
#include "game/presentation/AdOverlayView.h"
#include "game/services/ConsentView.h"
#include "game/services/LocalConsentService.h"

namespace app {

namespace {

constexpr int kMenuFrames = 30;         // let the menu show for half a second first
constexpr int kFingerId = 0;
constexpr float kMaxDragPixels = 40;    // fastest drag per frame
constexpr int kPlanEveryFrames = 2;     // the full-skill bot plans anew every 33 ms at 60 fps (every third frame lost cakes on level 3)
constexpr int kReadFramesMin = 20;      // a choice is read for 1/3 s ...
constexpr int kReadFramesMax = 100;     // ... to 5/3 s before a button is tapped
constexpr int kCheapestItem = 100;      // coins: below this the shop is rarely worth a look
constexpr int kMostErrandTaps = 8;      // taps in one panel before the bot closes it regardless
constexpr int kTourOneIn = 3;           // the menu's panels are visited before one run in three

// The menu's panel buttons and the panels they open (found only while shown).
constexpr const char* kMenuButtons[] = {"Canvas/MainMenuScreen/SettingsButton", "Canvas/MainMenuScreen/DailyButton",
                                        "Canvas/MainMenuScreen/ChestButton", "Canvas/MainMenuScreen/GiftBoxButton",
                                        "Canvas/RandomGiftCorner/RandomGiftButton"};
constexpr const char* kMenuPanels[] = {"Canvas/WelcomeBackPanel", "Canvas/SettingsPanel",   "Canvas/ChestRoom",
                                       "Canvas/DailyRewardPanel", "Canvas/RandomGiftPopup", "Canvas/GiftBoxPanel"};


// The first of kMenuPanels shown, as finding each path in the world would answer:
// the active canvases are picked out of the roots once, not once per path (a look
// over every object each, every frame the menu is up).
eng::GameObject* shownMenuPanel(eng::World& world) {
    constexpr std::string_view kCanvas = "Canvas";
    std::vector<eng::GameObject*> canvases;
    for (eng::GameObject* root : world.roots())
        if (root->activeInHierarchy() && root->name == kCanvas) canvases.push_back(root);
    for (const std::string_view path : kMenuPanels) {
        const std::string_view below = path.substr(kCanvas.size() + 1);
        for (eng::GameObject* canvas : canvases)
            if (eng::Transform* t = canvas->transform().find(below); t && t->gameObject().activeInHierarchy())
                return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

BotView AutoPilot::look(eng::World& world, const game::PlayerMovement& runner) {
    BotView view;
    const eng::Vec3 at = runner.transform().position();
    view.runnerX = at.x;
    view.runnerZ = at.z;
    view.forwardSpeed = std::max(runner.currentForwardSpeed(), 1.0f);
    view.halfWidth = std::max(std::min(std::abs(runner.minLateral()), std::abs(runner.maxLateral())), 0.0f);
    if (view.halfWidth <= 0) view.halfWidth = runner.RampWidth;
    auto add = [&view](const game::CupProperties& c) {
        const eng::Vec3 p = c.transform().position();
        view.cakes.push_back({p.x, p.z, c.isFilled, c.IsBaked, c.isCreamed, c.IsBadCake()});
        if (c.colider) view.cakeHalfWidth = std::max(0.05f, c.colider->bounds().size().x * 0.5f);
    };
    if (game::CupReference* stack = runner.CakeRef.get()) {
        if (stack->mainCakeProperty) add(*stack->mainCakeProperty);
        for (const auto& cake : stack->AllObjsToFollow)
            if (cake) add(*cake);
    }
    if (view.cakes.empty()) view.cakes.push_back({at.x, at.z});
    for (game::Pickable_Cup* p : world.findObjectsOfType<game::Pickable_Cup>()) {
        if (!p->gameObject().activeInHierarchy()) continue;  // an obstacle that did not show up
        const eng::Collider* box = p->colider.get();
        if (!box || !box->isActiveAndEnabled()) continue;    // already used
        if (p->PickType == game::PickableCupType::None) continue;
        const eng::Bounds b = box->bounds();
        if (b.max.z < at.z - 2) continue;
        view.volumes.push_back({b.min.x, b.max.x, b.min.z, b.max.z, p->PickType, p->objType == game::ObjectType::Good});
    }
    seeHazards(world, view);
    return view;
}

float AutoPilot::chooseLane(eng::World& world, const game::PlayerMovement& runner) {
    const float dullness = 1 - std::clamp(skill_, 0.0f, 1.0f);
    if (dullness <= 0) {
        // A good player looks again every few frames, well within a reaction time.
        if (--rethinkIn_ > 0) return target_;
        rethinkIn_ = kPlanEveryFrames;
        return target_ = BotPlanner::plan(look(world, runner), target_);
    }
    // A blunt bot looks again only now and then, and holds a wrong idea of where it is going.
    if (--rethinkIn_ > 0) return target_ + wander_;
    rethinkIn_ = 1 + blunder_.range(0, 1 + static_cast<int>(dullness * 40));
    BotView view = look(world, runner);
    const float reach = BotPlanner::kLookAhead * (1 - 0.6f * dullness);
    const float front = view.cakes.back().z;
    std::erase_if(view.volumes, [&](const BotVolume& v) { return v.z0 > front + reach; });
    // ... and now and then takes a bad gate for a good one.
    for (BotVolume& v : view.volumes)
        if (blunder_.value() < dullness * 0.3f) v.good = !v.good;
    target_ = BotPlanner::plan(view, target_);
    wander_ = blunder_.range(-1.0f, 1.0f) * dullness * 1.2f;
    return target_ + wander_;
}

void AutoPilot::beginFrame(eng::World& world) {
    auto* input = world.system<eng::Input>();
    if (!input) return;
    // A scene load forgets the finger: the new touch area never saw it go down.
    if (sceneLoads_ != world.sceneLoads()) {
        if (down_) input->queue(eng::InputEvent::touchUp(kFingerId, finger_));
        down_ = false;
        waited_ = 0;
        planned_ = false;
        errandTaps_ = 0;
        triedVideo_ = false;
        toured_ = false;
        sceneLoads_ = world.sceneLoads();
    }
    if (passSplash(world, *input)) return;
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
        if (runErrands(world, *input, *gm)) return;
        if (tourMenu(world, *input)) return;
        finger_ = {input->screenWidth() * 0.5f, input->screenHeight() * 0.3f};
        input->queue(eng::InputEvent::touchDown(kFingerId, finger_));
        down_ = true;
        return;
    }
    if (down_) steer(world, *input, *gm->Player);
}

bool AutoPilot::passSplash(eng::World& world, eng::Input& input) {
    // The consent form can open over any scene: it covers everything.
    if (auto* consent = world.system<game::LocalConsentService>())
        if (game::ConsentView* form = consent->formView(); form && form->panel()) {
            std::vector<eng::GameObject*> answers;
            if (form->consentButton()) answers.push_back(&form->consentButton()->gameObject());
            if (form->declineButton()) answers.push_back(&form->declineButton()->gameObject());
            readThenTap(input, *form->panel(), answers);
            return true;
        }
    if (game::GameManager::Instance()) return false;  // the splash has no game manager
    eng::GameObject* terms = world.find("Canvas/TermsPanel");
    if (!terms) return false;
    eng::Transform* accept = terms->transform().find("Card/AcceptButton");
    readThenTap(input, *terms, {accept ? &accept->gameObject() : nullptr});
    return true;
}

bool AutoPilot::readThenTap(eng::Input& input, eng::GameObject& panel, const std::vector<eng::GameObject*>& buttons) {
    if (choosingOn_.get() != &panel) {
        choosingOn_ = &panel;
        readFrames_ = choices_.range(kReadFramesMin, kReadFramesMax);
    }
    if (--readFrames_ > 0 || buttons.empty()) return false;
    eng::GameObject* pick = buttons[static_cast<std::size_t>(choices_.range(0, static_cast<int>(buttons.size())))];
    if (!pick) return false;
    tap(input, *pick);
    readFrames_ = choices_.range(kReadFramesMin, kReadFramesMax);
    return true;
}

eng::GameObject* AutoPilot::choicePanel(eng::World& world, game::GameManager& gm) {
    // The advert's overlay outlives scene loads: found once, then its panel is read directly.
    // Looked up by its view's type: a search by name would walk every object each frame until an advert opens.
    if (!adPanel_)
        if (const auto* overlay = world.findObjectOfType<game::AdOverlayView>(true);
            overlay && overlay->gameObject().activeInHierarchy())
            adPanel_ = overlay->panel();
    if (eng::GameObject* advert = adPanel_.get(); advert && advert->activeInHierarchy()) return advert;
    // The menu's panels open only over the menu: at other times there is nothing to look up.
    const bool menuUp = gm.MainMenuScreen && gm.MainMenuScreen->activeInHierarchy();
    auto shown = [](eng::GameObject* o) { return o && o->activeInHierarchy() ? o : nullptr; };
    if (auto* p = shown(gm.cakeUpgradeScreen.get())) return p;
    if (auto* p = shown(gm.endingAnimation ? &gm.endingAnimation->gameObject() : nullptr)) return p;
    if (auto* p = shown(gm.LevelCompleteScreen.get())) return p;
    if (auto* p = shown(gm.LevelFailScreen ? &gm.LevelFailScreen->gameObject() : nullptr)) return p;
    if (menuUp) return shownMenuPanel(world);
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

bool AutoPilot::runErrands(eng::World& world, eng::Input& input, game::GameManager& gm) {
    auto shown = [](eng::GameObject* o) { return o && o->activeInHierarchy() ? o : nullptr; };
    if (eng::GameObject* shop = shown(gm.ShopPanel.get())) {
        useShop(input, *shop);
        return true;
    }
    auto* upgrading = world.findObjectOfType<game::Upgrading>(true);
    if (eng::GameObject* upgrades = shown(upgrading ? &upgrading->gameObject() : nullptr)) {
        useUpgrades(input, *upgrades);
        return true;
    }
    if (!planned_) {
        planned_ = true;
        wantShop_ = errands_.range(0, game::GameData::Coins() >= kCheapestItem ? 2 : 8) == 0;
        wantUpgrades_ = errands_.range(0, game::GameData::Coins() >= 1000 ? 2 : 6) == 0;
    }
    auto open = [&](bool& want, eng::GameObject* button) {
        if (!want || !shown(button)) return false;
        want = false;
        triedVideo_ = false;
        errandTaps_ = 0;
        errandWait_ = errands_.range(kReadFramesMin, kReadFramesMax);
        tap(input, *button);
        return true;
    };
    return open(wantShop_, gm.ShopeButton.get()) || open(wantUpgrades_, gm.Upgrading.get());
}

bool AutoPilot::readyToTap(eng::Input& input, eng::GameObject& panel) {
    if (--errandWait_ > 0) return false;
    errandWait_ = errands_.range(kReadFramesMin, kReadFramesMax);
    if (++errandTaps_ <= kMostErrandTaps) return true;
    tapButton(input, panel.transform(), "Card/Close");
    return false;
}

void AutoPilot::useShop(eng::Input& input, eng::GameObject& panel) {
    if (!readyToTap(input, panel)) return;
    auto* shop = panel.getComponent<game::ShopSystem>();
    auto* tabs = panel.getComponentInChildren<game::TabsUI>();
    if (shop && tabs) {
        // An item it can pay for on the shown tab, else the first tab that has one.
        auto affordable = [](const game::Tabs_Data& tab) {
            for (const auto& item : tab.Data)
                if (item && item->state == game::BuyState::Coins && item->Price <= game::GameData::Coins())
                    return item.get();
            return static_cast<game::ShopBtn*>(nullptr);
        };
        const auto current = static_cast<std::size_t>(tabs->current);
        if (current < shop->Tabs.size()) {
            if (game::ShopBtn* item = affordable(shop->Tabs[current])) {
                tap(input, item->gameObject());
                return;
            }
        }
        for (std::size_t t = 0; t < shop->Tabs.size() && t < tabs->tabBtns.size(); ++t)
            if (t != current && affordable(shop->Tabs[t]) && tabs->tabBtns[t]) {
                tap(input, tabs->tabBtns[t]->gameObject());
                return;
            }
        if (!triedVideo_ && current < shop->Tabs.size() && errands_.range(0, 4) == 0) {
            triedVideo_ = true;
            for (const auto& item : shop->Tabs[current].Data)
                if (item && item->state == game::BuyState::Video) {
                    tap(input, item->gameObject());
                    return;
                }
        }
    }
    tapButton(input, panel.transform(), "Card/Close");
}

void AutoPilot::useUpgrades(eng::Input& input, eng::GameObject& panel) {
    if (!readyToTap(input, panel)) return;
    if (auto* upgrading = panel.getComponent<game::Upgrading>()) {
        // A first level-up it can pay for; now and then one for a video.
        for (const game::UpgradeThing& row : upgrading->UpgradeButtons)
            if (row.coinsBtn && row.coinsBtn->activeSelf() && row.btn) {
                tap(input, *row.btn);
                return;
            }
        if (!triedVideo_ && !upgrading->UpgradeButtons.empty() && errands_.range(0, 4) == 0) {
            triedVideo_ = true;
            const auto& rows = upgrading->UpgradeButtons;
            const auto& row = rows[static_cast<std::size_t>(errands_.range(0, static_cast<int>(rows.size())))];
            if (row.btn) {
                tap(input, *row.btn);
                return;
            }
        }
    }
    tapButton(input, panel.transform(), "Card/Close");
}

void AutoPilot::steer(eng::World& world, eng::Input& input, const game::PlayerMovement& runner) {
    const float target = chooseLane(world, runner);
    // Where the drags so far will take the runner, against where it should be.
    const float heading = runner.transform().position().x + runner.lateralToGo();
    const float w = static_cast<float>(input.screenWidth());
    const float unitsPerScreen =
        std::max(static_cast<float>(runner.TurnSpeed) * game::PlayerMovement::kLateralGain, 0.1f);
    const float drag = std::clamp((target - heading) / unitsPerScreen * w, -kMaxDragPixels, kMaxDragPixels);
    if (std::abs(drag) < 0.5f) return;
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
