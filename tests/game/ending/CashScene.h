#pragma once
// A small game scene for the money effects: a camera behind the track, a
// screen-space canvas at one pixel per unit, and a GameManager (left inactive,
// so none of its level flow runs) whose MainCamera is that camera.
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ending/CashAnim.h"
#include "game/ending/UIUpdate.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/presentation/SoundManager.h"

namespace game::testing {

struct CashScene {
    eng::World world;
    eng::Camera* camera = nullptr;
    eng::Canvas* canvas = nullptr;
    GameManager* manager = nullptr;

    CashScene() {
        world.makeCurrent();
        resetStatics();
        eng::GameObject& cam = world.createObject("Main Camera");
        cam.transform().setPosition({0, 6, -10});
        cam.transform().setEulerAngles({20, 0, 0});
        camera = &cam.addComponent<eng::Camera>();

        eng::GameObject& ui = world.createObject("Canvas");
        canvas = &ui.addComponent<eng::Canvas>();
        canvas->scaleMode = eng::CanvasScaleMode::ConstantPixelSize;

        eng::GameObject& hub = world.createObject("GameManager");
        hub.setActive(false);
        manager = &hub.addComponent<GameManager>();
        manager->MainCamera = camera;
    }
    ~CashScene() { resetStatics(); }
    CashScene(const CashScene&) = delete;

    static void resetStatics() {
        GameManager::ResetStatics();
        CashAnim::ResetStatics();
        SoundManager::ResetInstance();
        GameData::ResetRunState();
        UIUpdate::ResetStatics();
    }

    // An interface element under the canvas at a pixel position.
    eng::GameObject& uiObject(const char* name, eng::Vec2 anchored, eng::Transform* parent = nullptr) {
        eng::GameObject& o = world.createObject(name, parent ? parent : &canvas->transform());
        o.addComponent<eng::RectTransform>().setAnchoredPosition(anchored);
        return o;
    }
    eng::Vec3 screenOf(const eng::Vec3& worldPoint) const { return camera->worldToScreenPoint(worldPoint); }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};


}  // namespace game::testing
