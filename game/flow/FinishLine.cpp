#include "game/flow/FinishLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/ending/CoinsGenerator.h"
#include "game/flow/FailScreen.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/AdLoading.h"
#include "game/services/AdsManager.h"

#include "game/ending/CustomerEndingRef.h"

namespace game {

namespace {

void setTitle(GameManager& manager, const char* title) {
    if (FailScreen* screen = manager.FailOnEnd.get())
        if (eng::Text* text = screen->titleText.get()) text->text = title;
}

}  // namespace

void FinishLine::awake() {
    if (!col) OnValidate();
}

void FinishLine::OnValidate() { col = gameObject().getComponent<eng::Collider>(); }

FinishLine::GuideBox FinishLine::DrawGuides() const {
    GuideBox box;
    box.centre = transform().position();
    box.color = eng::Color{0, 1, 0, 0.5f};
    if (const eng::Collider* collider = col.get()) {
        const eng::LocalShape shape = collider->localShape();
        const eng::Vec3 size = shape.kind == eng::WorldShape::Kind::Sphere ? eng::Vec3(shape.radius * 2) : shape.size;
        box.size = size * transform().localScale();
    }
    return box;
}

void FinishLine::onTriggerEnter(eng::Collider& other) {
    if (fired_ || !other.compareTag("Player")) return;
    fired_ = true;
    startRoutine(FinishLevel());
}

eng::Routine FinishLine::FinishLevel() {
    GameManager* manager = GameManager::Instance();
    if (manager) {
        if (PlayerMovement* player = manager->Player.get()) player->TempStop = true;  // the stack keeps following
        // (Memory is freed as it goes here; there is no collector to run at the finish.)
        FailOffer();
        manager->isLevelfinished = true;
    } else {
        eng::log::error("FinishLine on '" + gameObject().name + "': the scene has no GameManager, so the run cannot end");
    }
    if (eng::Collider* collider = col.get()) collider->setEnabled(false);

    // Offered at every finish, whatever the verdict.
    if (AdLoading* panel = AdLoading::Instance.get()) {
        panel->ShowInterstitial(kInterstitialPlacement);
    } else if (AdsManager::Instance().HasInterstitial()) {
        // Without the loading overlay the advert is asked for directly.
        AdsManager::Instance().ShowInterstitial(kInterstitialPlacement);
    }

    // The cake set selection settles a spoiled stack and starts the ending itself.
    // With too few cakes the ending runs with the fail verdict, so the customer's
    // reaction fails the level rather than leaving the runner at the line.
    if (manager && !popupOpened_) startEnding();
    co_await eng::nextFrame();
}

void FinishLine::startEnding() {
    if (GameManager* manager = GameManager::Instance())
        if (CustomerEndingRef* ending = manager->customerEnding.get()) ending->OnEndingStart();
}

void FinishLine::FailOffer() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->canLvlFailed = false;
    verdict_ = Verdict::Good;
    popupOpened_ = false;

    CupReference* stack = nullptr;
    if (PlayerMovement* player = manager->Player.get()) stack = player->CakeRef.get();

    int spoiled = 0;
    int joined = 0;
    if (stack) {
        for (const eng::Ref<CupProperties>& cake : stack->AllObjsToFollow) {
            if (!cake) continue;  // a cake gone from the scene is no longer carried
            ++joined;
            if (cake->IsBadCake()) ++spoiled;
        }
        if (CupProperties* mainCake = stack->mainCakeProperty.get())
            if (mainCake->IsBadCake()) ++spoiled;
    }

    if (spoiled > 0) {
        manager->canLvlFailed = true;
        verdict_ = Verdict::SpoiledCakes;
        if (eng::GameObject* popup = manager->cakeUpgradeScreen.get()) {
            popup->setActive(true);
            popupOpened_ = true;
        } else {
            // Nobody can settle the verdict: the ending fails the level, as a declined popup does.
            eng::log::error("FinishLine on '" + gameObject().name +
                            "': GameManager has no cakeUpgradeScreen to offer new cakes; the ending fails the level");
            setTitle(*manager, kBurntCakesTitle);
        }
        return;
    }

    // A retried level (the fail count is absent on a first attempt) that brings
    // few cakes may be judged too poor, more often on harder levels.
    if (joined <= 2 && GameData::Store().getInt(GameManager::FailCountKey(GameData::LevelNo()), 0) > 1) {
        LevelProperties* level = manager->CurrentLevel();
        if (level && manager->CheckDifficulty(level->difficulty)) {
            manager->canLvlFailed = true;
            verdict_ = Verdict::NotEnoughCakes;
            setTitle(*manager, kNotEnoughCakesTitle);
            return;
        }
    }
    manager->canLvlFailed = false;
}

void FinishLine::reflect(eng::Reflector& r) {
    r.field("coinGenerator", coinGenerator);
    r.field("endPoint", endPoint);
    r.field("col", col);
}

}  // namespace game
