#pragma once
// The consent form on screen: a full-screen canvas above the game (its backdrop
// keeps presses from reaching anything below) with the question and two answers,
// "Consent" and "Do not consent". The game is frozen behind it, so it works on
// pointer events alone. It lives across scene loads until it is answered.
#include <functional>

#include "engine/core/World.h"
#include "game/services/ConsentView.h"

namespace eng {
class Button;
}

namespace game {

class ConsentFormView : public eng::ComponentOf<ConsentFormView, ConsentView> {
public:
    static constexpr int kSortingOrder = 1100;  // above the adverts' overlay

    static ConsentFormView& create(eng::World& world, Answer answer);

    eng::GameObject* panel() const override { return panel_.get(); }
    eng::Button* consentButton() const override { return consent_.get(); }
    eng::Button* declineButton() const override { return decline_.get(); }

private:
    void build();
    void choose(bool personalised);

    Answer answer_;
    bool answered_ = false;
    eng::Ref<eng::GameObject> panel_;
    eng::Ref<eng::Button> consent_;
    eng::Ref<eng::Button> decline_;
};

}  // namespace game
