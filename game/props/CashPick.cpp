/*
 * Sorts trigger contacts by the other collider's tag: the stack's touch pays the note out, while
 * the magnet's touch only starts a tween, so the payment still waits for a contact with the stack.
 */
#include "game/props/CashPick.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameData.h"
#include "game/runner/RunHub.h"
#include "game/runner/Cues.h"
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
    Cues::show(ParticleType::PickMachine, at);
    Cues::play(SoundType::CashPickup, kPickVolume);
    RunHub* manager = RunHub::Instance();
    // Without a hub the coins are still counted; only the flying coin is left out.
    if (manager) manager->coinsToCounterFrom(at, kFlyingCoins);
    gameObject().setActive(false);
}

void CashPick::pullToRunner() {
    RunHub* manager = RunHub::Instance();
    PlayerMovement* runner = manager ? manager->Player.get() : nullptr;
    if (!runner) return;
    // The goal handed over is the runner's position at this contact, not the runner itself.
    eng::tween::move(transform(), runner->transform().position(), kPullSeconds);
}

void CashPick::reflect(eng::Reflector& r) { r.field("value", value); }

}  // namespace game
