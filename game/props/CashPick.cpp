#include "game/props/CashPick.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/ending/CashScreenPoint.h"
#include "game/ending/CoinsGenerator.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/props/PropEffects.h"
#include "game/runner/PlayerMovement.h"

namespace game {

void CashPick::onTriggerEnter(eng::Collider& other) {
    if (other.compareTag("Player"))
        pay();
    else if (other.compareTag("Magnet"))
        pullToRunner();
}

void CashPick::pay() {
    GameData::AddCoins(value);
    GameData::Temp_Coins += value;
    const eng::Vec3 at = transform().position();
    props::spawnParticles(ParticleType::PickMachine, at);
    props::playSound(SoundType::CashPickup, kPickVolume);
    GameManager* manager = GameManager::Instance();
    if (CoinsGenerator* fountain = manager ? manager->CashOnCanvas.get() : nullptr) {
        eng::Transform& place = fountain->transform();
        if (auto screen = screenPointOf(world(), at, place.position().z)) place.setPosition(*screen);
        fountain->Generate(nullptr, kFlyingCoins);
    }
    gameObject().setActive(false);
}

void CashPick::pullToRunner() {
    GameManager* manager = GameManager::Instance();
    PlayerMovement* runner = manager ? manager->Player.get() : nullptr;
    if (!runner) return;
    eng::tween::move(transform(), runner->transform().position(), kPullSeconds);
}

void CashPick::reflect(eng::Reflector& r) { r.field("value", value); }

}  // namespace game
