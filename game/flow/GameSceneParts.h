#pragma once
// The pieces of one build of the game scene, shared by the files that assemble
// it, so everything can be wired once it all exists.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/flow/GameScene.h"

namespace eng {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class CakeSelectionPopUp;
class ChestBoxController;
class CoinsGenerator;
class CupReference;
class CustomerEndingRef;
class DailyReward;
class EndingAnimPanel;
class FailScreen;
class GiftOpenObj;
class GameManager;
class HandManager;
class KeyBar;
class LevelProperties;
class MultiEnv;
class PlayerMovement;
class RandomGift;
class RandomGiftPopup;
class SettingsPanel;
class WelcomeBack;

struct Built {
    std::vector<eng::GameObject*> roots;
    eng::GameObject* player = nullptr;
    PlayerMovement* movement = nullptr;
    CupReference* stack = nullptr;
    eng::GameObject* movingCamera = nullptr;
    eng::Camera* mainCamera = nullptr;
    MultiEnv* multiEnv = nullptr;
    std::vector<LevelProperties*> levels;
    CustomerEndingRef* ending = nullptr;
    GameManager* manager = nullptr;
    HandManager* hands = nullptr;  // dresses the runner's hands in the shop's selections
};

struct Screens {
    eng::Transform* canvas = nullptr;
    eng::GameObject* menu = nullptr;
    eng::GameObject* gameplay = nullptr;
    eng::GameObject* complete = nullptr;
    FailScreen* fail = nullptr;
    FailScreen* failOnEnd = nullptr;
    eng::GameObject* touch = nullptr;
    eng::GameObject* restart = nullptr;
    eng::GameObject* cakeUpgrade = nullptr;
    eng::Text* wonText = nullptr;
    eng::Image* splat = nullptr;
    EndingAnimPanel* reactions = nullptr;
    KeyBar* keyBar = nullptr;
    eng::GameObject* flyingKey = nullptr;
    eng::GameObject* coinbar = nullptr;
    CoinsGenerator* coins = nullptr;  // the run's fountain, into the run's counter
    eng::Transform* statements = nullptr;
    eng::GameObject* shopPanel = nullptr;       // the shop, over the menu
    eng::GameObject* upgradePanel = nullptr;    // the upgrade rows, over the menu
    eng::GameObject* shopButton = nullptr;      // the menu's SHOP
    eng::GameObject* upgradesButton = nullptr;  // the menu's UPGRADES, shown from the second level on
    // The menu's gift corner and settings (buildGiftScreens).
    SettingsPanel* settings = nullptr;
    ChestBoxController* chestRoom = nullptr;
    DailyReward* dailyReward = nullptr;
    RandomGift* randomGift = nullptr;  // on the gift button beside the menu
    RandomGiftPopup* randomGiftPopup = nullptr;
    eng::RectTransform* randomGiftButton = nullptr;
    GiftOpenObj* giftBox = nullptr;
    WelcomeBack* welcomeBack = nullptr;
};

// The coin counter: a coin icon and the stepped count of the balance.
eng::GameObject& coinCounter(eng::World& world, eng::Transform& parent, eng::Vec2 anchor, eng::Vec2 position);

// A root object of this build.
eng::GameObject& root(eng::World& world, Built& b, const std::string& name);

// The customer ending from its content template (null, with a content problem, when it cannot load).
void buildCustomerEnding(eng::World& world, Built& b, const GameSceneContent& content);
// The ending's screens on the canvas: the reaction panel, the thrown cake's splat,
// the cake set popup and the reward screens of the completion screen.
void buildEndingScreens(eng::World& world, Built& b, Screens& s);

// The meta game's shop and upgrades: the menu's SHOP and UPGRADES buttons, their
// panels, and the pieces of the runner's hands that the shop's looks switch on.
void buildShopScreens(eng::World& world, Built& b, Screens& s);
// The menu's gift and settings buttons and their panels: settings, chest room,
// daily rewards, random gift, gift box and the welcome-back gift.
void buildGiftScreens(eng::World& world, Built& b, Screens& s);

// The completion screen's reward offers, on its card.
void buildRewardScreens(eng::World& world, Screens& s, eng::Transform& card);

// The runner's magnet (under the player) and its time bar on the run's screen.
void buildMagnet(eng::World& world, Built& b, Screens& s);
// The template of the flying key, under an inactive holder on the run's screen.
eng::GameObject& buildFlyingKey(eng::World& world, eng::Transform& gameplay);
// The unlock bar of the completion card, its logo, its pop-up and its table.
void buildUnlockBar(eng::World& world, eng::Transform& card);

// Every link the game needs, checked once the scene is built: each one missing is
// a content problem naming the component and the field.
void checkSceneLinks(const Built& b, const Screens& s);

}  // namespace game
