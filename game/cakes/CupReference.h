#pragma once
// Still to come: joining, the follow step, knocking off, separating, falling, the delivery pile, the tiered cake, set-up and the decorations it forwards.
// The stack of cakes the runner carries: the main cake, and the joined cakes in
// join order running ahead of it, 0.7 units apart; the last joined cake is the
// front cake, the one that meets every gate, hazard and customer first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Rigidbody;
}

namespace game {

class CupProperties;
class CakeFollow;

class CupReference : public eng::ComponentOf<CupReference> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Transform> MainCake;
    eng::Ref<CupProperties> mainCakeProperty;
    float speed = 0;        // kept for the scene
    float maxDistance = 0;  // lateral bound of the follow step
    eng::Ref<eng::Transform> ObjtoFollow;  // working leader of the follow step
    eng::Vec3 desirePos{0};                // working target of the follow step
    eng::Vec3 velocity{1, 1, 1};           // = (1, 1, 1), smoothing velocity shared by every cake
    std::vector<eng::Ref<CupProperties>> AllObjsToFollow;  // joined cakes; the last is the front cake
    eng::Ref<eng::Transform> CakeThings;   // parent of the joined cakes and of cakes that left
    eng::Ref<CakeFollow> CakeCamera;       // camera rig told to follow after each follow step
    eng::Ref<eng::GameObject> BrideGroomModel;  // figure on top of a tiered cake
    eng::Ref<eng::GameObject> TempObj;          // kept for the scene
    std::vector<eng::Ref<CupProperties>> tempList;  // scratch while rebuilding AllObjsToFollow
    eng::Ref<eng::Rigidbody> rb;   // working body of a join
    int hitCakeIndex = 0;          // kept for the scene
    float height = 0;              // height of the next cake on the delivery pile; +0.5 per cake
    eng::Ref<CupProperties> CakePrefab;  // template cloned by AddCakes
    std::vector<eng::Ref<eng::Transform>> ReArranged;  // tiers of the tiered cake, bottom first
    std::vector<float> positions;  // local height of each tier, 0 = the main cake
    std::vector<float> Scale;      // scale factor of each tier
    std::vector<eng::Ref<CupProperties>> cakeList;  // scratch of the duplicate check

    // Every cake collider off (joined cakes and the main cake) for `time` seconds;
    // then every cake then on the stack, and the main cake, gets its collider back.
    void MakeCakeUntouchable(float time);

    void reflect(eng::Reflector& r) override;

private:
    eng::Routine UntouchableCakes(float time);
    void setCollidersEnabled(bool enabled);
};

}  // namespace game
