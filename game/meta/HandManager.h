#pragma once
// Dresses the runner's hands in the shop's selections: the hand look (nails,
// tattoos, skin colour) and the jewellery (bangles and rings). It applies both
// when it starts and again whenever the shop raises GameManager's OnShopUpgrade,
// so a purchase shows on the hands at once and in every later run.
//
//   hand look n   Nails  Tattos  colour             jewellery n  lower  upper  rings
//   0             off    off     default            0            off    off    off
//   1             on     off     default            1            on     off    off
//   2             off    on      default            2            off    on     off
//   3             on     on      default            3            on     on     off
//   4             off    on      changed            4            off    off    on
//   5 or more     on     on      changed            5 or more    on     on     on
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class Animator;
}

namespace game {

class EndingHub;

class HandManager : public eng::ComponentOf<HandManager> {
public:
    eng::Ref<eng::GameObject> Nails;
    std::vector<eng::Ref<eng::GameObject>> Tattos;  // switched together
    eng::Color defaultHandColor = eng::Color::white();
    eng::Color ChangedHandColor = eng::Color::white();
    std::string handMaterial;  // the hands' material in the world's library; its main colour is set
    eng::Ref<eng::Animator> Anim;  // may be empty; float parameter "Threshhold"
    eng::Ref<eng::GameObject> lowerBangle, UpperBangle, ThumbRing, MiddleRing;

    void OnHandChange();
    void OnJewlleryChange();
    void EnableTatoos(bool enable);
    void HandAnim();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;

private:
    // The two OnShopUpgrade handlers; a copy starts unsubscribed.
    struct Subscription {
        eng::Ref<EndingHub> manager;
        int hand = 0, jewellery = 0;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
    };
    Subscription subscription_;
};

}  // namespace game
