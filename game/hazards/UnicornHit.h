#pragma once
// A unicorn figure swinging from its pivot over the track, and a button in
// front of it (this object's trigger volume). While nothing has pressed it the
// figure swings between -15 and +15 degrees, a full swing every 2 s. Each stack
// cake that runs over the button sinks it, the bat strikes with a pull-back, and
// the figure bursts into confetti and scatters ItemsQuantity items ahead; later
// presses repeat the strike and the burst with the figure already gone.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class UnicornHit : public eng::ComponentOf<UnicornHit> {
public:
    static constexpr float kSwingDegrees = 15;
    static constexpr float kButtonSeconds = 0.25f;
    static constexpr float kButtonDownY = -0.4f;  // local height of the pressed button cap
    static constexpr float kBatSeconds = 0.3f;
    static constexpr float kScatterSeconds = 0.5f;
    static constexpr float kScatterSideways = 1.5f;  // units, at most
    static constexpr float kScatterAlong = 4.5f;     // units along the track, at most

    // --- Designer-set ---
    eng::Ref<eng::Transform> RotatingPoint;  // the pivot the figure swings from
    eng::Ref<eng::Transform> Bat;
    eng::Vec3 BatHitRotation{0};  // bat's local Euler degrees at the end of the strike
    eng::Vec3 BadHitPosition{0};  // bat's local position under the pivot during the strike
    eng::Ref<eng::Transform> InnerButton;  // the cap that sinks when pressed
    eng::Ref<eng::ParticleSystem> Confetti, Bang_Fx;
    eng::Ref<eng::GameObject> ItemPrefab;  // template of the dropped item
    int ItemsQuantity = 0;

    // Puts the bat under the pivot and strikes; Callback runs when the strike ends.
    void BatHitAnimation(std::function<void()> Callback);

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Reflector& r) override;

private:
    void SwingingAnimation();
    void ButtonPressAnimation();
    void Burst();
    void DropItems();
};

}  // namespace game
