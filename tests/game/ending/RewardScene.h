#pragma once
// The reward screens' stage, on the stack scene: one level worth `rewardedCash`,
// the level-complete screen (inactive until GameManager LvlComplete shows it)
// with a watch-video button that asks for a rewarded video, a plain button, the
// texts, and a coin fountain whose bursts show as 20 ms vibrations. The scene is
// loaded as "game", so a reload is counted by sceneLoads(); after one, the
// scene's objects are gone and must not be touched.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ending/CoinsGenerator.h"
#include "game/flow/LevelProperties.h"
#include "game/services/ShowRewardedAd.h"
#include "tests/game/cakes/StackScene.h"

namespace rewardtest {

struct RewardScene : stacktest::StackScene {
    eng::GameObject* screen = nullptr;
    eng::Button* multiBtn = nullptr;
    eng::Button* normalBtn = nullptr;
    game::ShowRewardedAd* video = nullptr;  // on multiBtn; its reward is wired by each test
    eng::Text* amountText = nullptr;
    eng::Text* multiplierText = nullptr;
    game::CoinsGenerator* fountain = nullptr;
    int rewardedCash = 100;

    RewardScene() {
        // Nothing to rebuild: the reload is only counted.
        world.registerScene("game", [](eng::World&) {});
        world.loadSceneNow("game");
    }

    void buildRewards() {
        build();
        eng::GameObject& levelObject = world.createObject("L1");
        levelObject.setActive(false);
        auto& level = levelObject.addComponent<game::LevelProperties>();
        level.RewardedCash = rewardedCash;
        manager->Levels.emplace_back(&level);

        screen = &world.createObject("LevelCompleteScreen");
        screen->setActive(false);
        manager->LevelCompleteScreen = screen;
        eng::GameObject& multi = world.createObject("MultiBtn", &screen->transform());
        multiBtn = &multi.addComponent<eng::Button>();
        video = &multi.addComponent<game::ShowRewardedAd>();
        video->PanelName = "LevelComplete";
        video->Location = "Multiply";
        normalBtn = &world.createObject("NormalBtn", &screen->transform()).addComponent<eng::Button>();
        amountText = &world.createObject("Amount", &screen->transform()).addComponent<eng::Text>();
        multiplierText = &world.createObject("Multiplier", &screen->transform()).addComponent<eng::Text>();
        fountain = &world.createObject("Fountain", &screen->transform()).addComponent<game::CoinsGenerator>();
    }

    // The level ends well: the screen opens with the reward; its buttons start on the next frame.
    void complete() {
        manager->LvlComplete();
        fakes.analytics.events.clear();
        frame();
    }
    // The watch-video button pressed.
    void pressVideo() { multiBtn->onClick.invoke(); }

    std::vector<std::string> analytics() const { return fakes.analytics.lines(); }
    bool buttonsLive() const { return multiBtn->interactable && normalBtn->interactable; }
    bool buttonsDead() const { return !multiBtn->interactable && !normalBtn->interactable; }
};

}  // namespace rewardtest
