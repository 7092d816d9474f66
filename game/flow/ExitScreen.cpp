#include "game/flow/ExitScreen.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"

namespace game {

void ExitScreen::ExitGame(bool decide) {
    if (decide) {
        world().requestQuit();
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        // Outside a run the menu comes back; during a run the in-run interface is still up.
        const eng::GameObject* gamePlay = manager->GamePlayScreen.get();
        if (!gamePlay || !gamePlay->activeInHierarchy())
            if (eng::GameObject* menu = manager->MainMenuScreen.get()) menu->setActive(true);
        if (eng::RectTransform* gift = manager->RandomgiftButton.get()) gift->gameObject().setActive(true);
    }
    world().setTimeScale(1);
    gameObject().setActive(false);
}

}  // namespace game
