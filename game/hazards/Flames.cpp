/*
 * Switches a jet's particle, body and burning volume, and burns the cakes that enter the volume.
 * Play shows the flame at once and leaves the volume to the Delay coroutine, while Stop acts on
 * all three directly. A trigger entry passes the tag and component checks, then DealAfterCollision
 * finds the runner's stack through RunHub.
 */
#include "game/hazards/Flames.h"

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/runner/RunHub.h"
#include "game/runner/PlayerMovement.h"

namespace game {

void Flames::Play() {
    if (eng::ParticleSystem* flame = flameParticle.get()) flame->play();
    if (eng::GameObject* body = flameBody.get()) body->setActive(true);
    litSince_ = time().time;
    // The callback runs after Play has returned, so it captures a Ref and looks the volume up
    // again; one that is gone by then is skipped.
    eng::Ref<eng::BoxCollider> volume = boxCollider;
    startRoutine(Delay(
        [volume] {
            if (eng::BoxCollider* box = volume.get()) box->setEnabled(true);
        },
        kIgniteSeconds));
}

void Flames::Stop() {
    if (eng::ParticleSystem* flame = flameParticle.get()) flame->stop();
    if (eng::GameObject* body = flameBody.get()) body->setActive(false);
    if (eng::BoxCollider* box = boxCollider.get()) box->setEnabled(false);
    litSince_ = -1;
}

eng::Routine Flames::Delay(std::function<void()> Callback, float t) {
    co_await eng::seconds(t);
    if (Callback) Callback();
}

void Flames::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (auto* cake = other.getComponent<CupProperties>()) DealAfterCollision(cake);
}

void Flames::DealAfterCollision(CupProperties* _obj) {
    RunHub* manager = RunHub::Instance();
    PlayerMovement* player = manager ? manager->Player.get() : nullptr;
    CupReference* stack = player ? player->CakeRef.get() : nullptr;
    // Without a hub, a player or a stack the cake is left as it is, neither knocked off nor burnt.
    if (!stack) return;
    // Knock first: the burnt cake then lies on the track with the others.
    stack->KnockMultiple(&_obj->gameObject(), true);
    Pickable_Cup::ShakeForBad(world(), ObjectType::Bad);
    _obj->Bake(ObjectType::Bad, kBurnAmount);
}

void Flames::reflect(eng::Reflector& r) {
    r.field("flameParticle", flameParticle);
    r.field("boxCollider", boxCollider);
    r.field("flameBody", flameBody);
}

}  // namespace game
