#include "game/props/Key.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/runner/RunHub.h"
#include "game/runner/Cues.h"

namespace game {

void Key::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag("Player")) return;
    RunHub* manager = RunHub::Instance();
    eng::GameObject* flyingKey = manager ? manager->Key.get() : nullptr;
    eng::GameObject* screen = manager ? manager->GamePlayScreen.get() : nullptr;
    if (flyingKey && screen) {
        eng::GameObject& copy = world().instantiate(*flyingKey, screen->transform().position(), eng::math::identity(),
                                                    &screen->transform());
        // The template waits switched off in the scene; its copy is the key in flight.
        copy.setActive(true);
    }
    Cues::play(SoundType::KeyPick, kPickVolume);
    gameObject().setActive(false);
}

}  // namespace game
