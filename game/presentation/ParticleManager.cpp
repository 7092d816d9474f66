/*
 * Shows effects by reusing one clone per table entry. A request finds the entry by type, makes or
 * replaces its clone, places it, plays its root system and, for effects that don't loop, starts a
 * routine that later hides it. The first manager to wake claims Instance and installs the cue
 * routing; spawnParticles depends on a filled particleData table.
 */
#include "game/presentation/ParticleManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "game/presentation/ManagerCues.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {
std::string entryName(std::size_t index, ParticleType type) {
    return "particleData[" + std::to_string(index) + "] (" + enumNames(type).nameOf(static_cast<int>(type)) + ")";
}

// A holder whose own object or an ancestor is being destroyed this frame is as
// good as gone: reusing it would lose the effect at the end of the frame.
bool goingAway(const eng::GameObject& object) {
    // Walks up to the root, because destroying an ancestor takes the clone with it.
    for (const eng::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().destroyPending()) return true;
    return false;
}
}  // namespace

void ParticleManager::reflect(eng::Reflector& r) { r.field("particleData", particleData); }

void ParticleManager::awake() {
    // A duplicate leaves before it touches Instance or the cues. Once the live manager is gone
    // Instance reads empty, so the next one to wake can take over.
    if (Instance && Instance.get() != this) {
        eng::destroy(gameObject());
        return;
    }
    Instance = this;
    ManagerCues::installOnce();
    world().dontDestroyOnLoad(transform().root()->gameObject());
}

eng::GameObject* ParticleManager::spawnParticles(ParticleType type, const eng::Vec3& Pos, const eng::Vec3& rot,
                                                 eng::Transform* parent) {
    if (AdsManager::Instance().Ram() < kMinimumRamGb) return nullptr;

    // The first match wins, so a second entry of the same type is never reached.
    std::size_t index = 0;
    while (index < particleData.size() && particleData[index].Type != type) ++index;
    if (index == particleData.size()) return nullptr;
    ParticleClass& entry = particleData[index];

    if (!entry.particleHolder || goingAway(*entry.particleHolder)) {
        if (!entry.Particle) {
            eng::log::error("ParticleManager on '" + gameObject().name + "': " + entryName(index, type) +
                            " has no Particle template; nothing shown");
            return nullptr;
        }
        // Cloned under the manager, so it outlives scene loads until a request parents it
        // elsewhere.
        entry.particleHolder = &world().instantiate(*entry.Particle, &transform());
    }
    eng::GameObject& holder = *entry.particleHolder;

    // Parenting comes first so that the world position and rotation set below are final. A null
    // parent or a zero vector leaves what the previous request set.
    if (parent) holder.transform().setParent(parent);
    if (Pos != eng::Vec3(0)) holder.transform().setPosition(Pos);
    if (rot != eng::Vec3(0)) holder.transform().setEulerAngles(rot);

    holder.setActive(true);
    eng::ParticleSystem* system = holder.getComponent<eng::ParticleSystem>();
    if (!system) {
        eng::log::error("ParticleManager on '" + gameObject().name + "': the root of " + entryName(index, type) +
                        "'s template '" + holder.name + "' has no ParticleSystem");
        return &holder;
    }
    // Only the root is told to play; child systems follow their own start settings.
    system->play(false);
    if (!system->looping) {
        // The routine captures the index and looks the clone up again when it fires, since the
        // clone may have been destroyed meanwhile. A 1.5 s effect is switched off after 3.5 s.
        startRoutine(Delay(
            [this, index] {
                if (index >= particleData.size()) return;
                if (eng::GameObject* live = particleData[index].particleHolder.get()) live->setActive(false);
            },
            system->duration + kLingerSeconds));
    }
    return &holder;
}

eng::Routine ParticleManager::Delay(std::function<void()> callback, float t) {
    co_await eng::seconds(t);
    if (callback) callback();
}

}  // namespace game
