#pragma once
// A small game scene built in code for the level-cycle tests: the screens, a
// runner with its stack and main cake, a list of levels whose layouts sit in a
// scratch content folder, the key bar, the sky setter and the GameManager wired
// to all of them. The scene is registered as "game", so reloads rebuild it and
// only the preferences store carries over, as in the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/content/ContentDir.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/ending/KeyBar.h"
#include "game/flow/FailScreen.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/services/LocalClock.h"
#include "game/flow/MultiEnv.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"
#include "game/presentation/AdLoadingPanel.h"
#include "game/services/Fakes.h"

namespace flowtest {

// What the scene builder made, refilled at every (re)load.
struct Scene {
    game::GameManager* manager = nullptr;
    game::PlayerMovement* player = nullptr;
    game::CupReference* stack = nullptr;
    game::CupProperties* mainCake = nullptr;
    eng::BoxCollider* mainCollider = nullptr;
    std::vector<game::LevelProperties*> levels;
    eng::GameObject* mainMenu = nullptr;
    eng::GameObject* gamePlay = nullptr;
    eng::GameObject* levelComplete = nullptr;
    eng::GameObject* touch = nullptr;
    eng::GameObject* upgrading = nullptr;
    eng::GameObject* shop = nullptr;
    eng::RectTransform* gift = nullptr;
    game::FailScreen* failScreen = nullptr;
    game::FailScreen* failOnEnd = nullptr;
    game::KeyBar* keyBar = nullptr;
    game::MultiEnv* env = nullptr;
    game::FixedTouchField* touchField = nullptr;
    game::AdLoadingPanel* loadingPanel = nullptr;
    eng::GameObject* movingCamera = nullptr;
    eng::GameObject* hands = nullptr;
};

class FlowFixture : public ::testing::Test {
protected:
    eng::World world;
    game::testing::ServiceFakes fakes;
    test::ContentDir content;
    Scene s;

    // Designer values of the levels, in list order; each level's object is "L<i+1>".
    std::vector<int> designDifficulty{4, 6, 8};
    std::vector<int> rewardedCash{100, 150, 200};
    int keyIcons = 3;
    bool withLoadingPanel = true;
    bool testMode = false;  // CanTest with LevelID 3, Speed 2, Fps 30

    void SetUp() override {
        game::GameData::ResetRunState();
        game::FixedTouchField::ResetStatics();
        game::GameManager::ResetStatics();
        world.addSystem<eng::Input>();
        eng::Resources::of(world).setContentRoot(content.root());
        world.registerScene("game", [this](eng::World& w) { build(w); });
    }
    void TearDown() override {
        game::FixedTouchField::ResetStatics();
        game::GameManager::ResetStatics();
        game::GameData::ResetRunState();
    }

    eng::PrefsStore& prefs() { return world.prefs(); }

    // Layout files for every level: levels/L<n>.json with one child.
    void writeLayouts() {
        for (std::size_t i = 0; i < designDifficulty.size(); ++i) {
            const std::string name = "L" + std::to_string(i + 1);
            content.write("levels/" + name + ".json",
                          R"({"name": ")" + name + R"(Layout", "children": [{"name": "Gate"}]})");
        }
    }

    void load() { world.loadSceneNow("game"); }
    // Runs one frame at 1/60 s.
    void frame() { world.step(1.0f / 60); }

    eng::GameObject& screen(eng::World& w, const char* name, bool active) {
        eng::GameObject& o = w.createObject(name);
        o.setActive(active);
        return o;
    }

    // The first touch on the touch area, as the UI delivers it.
    void touchDown() {
        eng::PointerEvent e;
        e.pointerId = 0;
        e.position = {540, 400};
        s.touchField->onPointerDown(e);
    }

    virtual void build(eng::World& w) {
        s = Scene{};
        s.mainMenu = &screen(w, "MainMenu", false);
        s.gamePlay = &screen(w, "GamePlay", true);
        s.levelComplete = &screen(w, "LevelComplete", true);
        s.upgrading = &screen(w, "Upgrading", false);
        s.shop = &screen(w, "Shop", false);

        eng::GameObject& touchArea = w.createObject("TouchArea");
        s.touchField = &touchArea.addComponent<game::FixedTouchField>();
        s.touch = &touchArea;

        eng::GameObject& gift = w.createObject("GiftButton");
        s.gift = &gift.addComponent<eng::RectTransform>();
        gift.setActive(false);

        eng::GameObject& fail = w.createObject("FailScreen");
        s.failScreen = &fail.addComponent<game::FailScreen>();
        eng::GameObject& failEnd = w.createObject("FailOnEnd");
        s.failOnEnd = &failEnd.addComponent<game::FailScreen>();

        eng::GameObject& keyBar = w.createObject("KeyBar");
        s.keyBar = &keyBar.addComponent<game::KeyBar>();
        for (int i = 0; i < keyIcons; ++i)
            s.keyBar->keys.emplace_back(&w.createObject("Key" + std::to_string(i), &keyBar.transform()));

        s.env = &w.createObject("Sky").addComponent<game::MultiEnv>();
        s.env->skys.push_back(eng::Gradient({{eng::Color{0, 0, 1}, 0}, {eng::Color{0, 0, 1}, 1}}, {}));

        if (withLoadingPanel) {
            // Unwired: the overlay's timing still decides when the advert is asked for.
            s.loadingPanel = &w.createObject("AdLoadingPanel").addComponent<game::AdLoadingPanel>();
        }

        // Runner, stack and main cake.
        eng::GameObject& runner = w.createObject("Runner");
        s.player = &runner.addComponent<game::PlayerMovement>();
        s.player->ForwordSpeed = 5;
        s.player->RampWidth = 1.5f;
        s.movingCamera = &w.createObject("MovingCamera");
        s.player->MovingCamera = s.movingCamera;
        s.hands = &w.createObject("Hands");  // off the runner, as the ending leaves them
        s.hands->setActive(false);
        s.player->Hands = s.hands;
        eng::GameObject& cake = w.createObject("MainCake", &runner.transform());
        s.mainCollider = &cake.addComponent<eng::BoxCollider>();
        s.mainCake = &cake.addComponent<game::CupProperties>();
        s.mainCake->colider = s.mainCollider;
        s.stack = &w.createObject("Stack").addComponent<game::CupReference>();
        s.stack->MainCake = &cake.transform();
        s.stack->mainCakeProperty = s.mainCake;
        s.player->CakeRef = s.stack;

        for (std::size_t i = 0; i < designDifficulty.size(); ++i) {
            eng::GameObject& levelObject = w.createObject("L" + std::to_string(i + 1));
            auto& level = levelObject.addComponent<game::LevelProperties>();
            level.Path = "levels/L" + std::to_string(i + 1) + ".json";
            level.difficulty = designDifficulty[i];
            level.RewardedCash = rewardedCash[i];
            eng::GameObject& start = w.createObject("Start", &levelObject.transform());
            start.transform().setPosition({0.5f, 0, 10.0f * static_cast<float>(i + 1)});
            level.StartingPosition = &start.transform();
            s.levels.push_back(&level);
        }

        // The manager last, wired before it wakes, as a scene file would wire it.
        eng::GameObject& managerObject = w.createObject("GameManager");
        managerObject.setActive(false);
        auto& m = managerObject.addComponent<game::GameManager>();
        m.Player = s.player;
        for (auto* level : s.levels) m.Levels.emplace_back(level);
        m.MainMenuScreen = s.mainMenu;
        m.GamePlayScreen = s.gamePlay;
        m.LevelCompleteScreen = s.levelComplete;
        m.TouchFeild = s.touch;
        m.Upgrading = s.upgrading;
        m.ShopPanel = s.shop;
        m.RandomgiftButton = s.gift;
        m.LevelFailScreen = s.failScreen;
        m.FailOnEnd = s.failOnEnd;
        m.m_Keybar = s.keyBar;
        m.multiEnv = s.env;
        if (testMode) {
            m.CanTest = true;
            m.LevelID = 3;
            m.Speed = 2;
            m.Fps = 30;
        }
        s.manager = &m;
        managerObject.setActive(true);
    }
};

// A fixed local clock for the test's lifetime.
class FixedClock {
public:
    explicit FixedClock(game::LocalDateTime now)
        : now_(now), previous_(game::LocalClock::setSource([this] { return now_; })) {}
    ~FixedClock() { game::LocalClock::setSource(std::move(previous_)); }
    FixedClock(const FixedClock&) = delete;
    void set(game::LocalDateTime now) { now_ = now; }

private:
    game::LocalDateTime now_;
    game::LocalClock::Source previous_;
};

}  // namespace flowtest
