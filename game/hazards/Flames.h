#pragma once
// One flame jet with a trigger volume. Lit (Play): the particle plays and the
// volume comes on one second later, so a cake that touches a fresh flame is
// unharmed. Out (Stop): particle and volume off at once. A stack cake entering
// the burning volume is knocked off together with every cake that joined after
// it, and then burnt: the burnt cake is one of those left lying on the track.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class BoxCollider;
class ParticleSystem;
}

namespace game {

class CupProperties;

class Flames : public eng::ComponentOf<Flames> {
public:
    static constexpr float kIgniteSeconds = 1;  // from Play to the volume burning
    static constexpr int kBurnAmount = 50;      // shown as a bad amount on a first bake

    // --- Designer-set ---
    eng::Ref<eng::ParticleSystem> flameParticle;  // the visible flame
    eng::Ref<eng::BoxCollider> boxCollider;       // the volume that burns
    // Optional: solid flame shapes shown while the flame is lit, so it reads as
    // fire at phone size beside the particles. None: the particle alone.
    eng::Ref<eng::GameObject> flameBody;

    // Lights the flame; the volume comes on a second later. A pending enabling
    // from an earlier Play is not cancelled by Stop.
    void Play();
    // Puts the flame out: particle and volume off at once.
    void Stop();
    // Waits t seconds of game time, then calls Callback.
    eng::Routine Delay(std::function<void()> Callback, float t);

    // Game time of the last Play while the flame is lit; < 0 while out. Read by the bot.
    double litSince() const { return litSince_; }

    void onTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Reflector& r) override;

private:
    void DealAfterCollision(CupProperties* _obj);
    double litSince_ = -1;
};

}  // namespace game
