#pragma once
// What the consent service asks of its form on screen, and what a player (or
// the bot) presses on it. The form that draws it is presentation
// (ConsentFormView), which also defines create.
#include <functional>

#include "engine/core/Component.h"

namespace eng {
class Button;
class World;
}  // namespace eng

namespace game {

class ConsentView : public eng::Component {
public:
    using Answer = std::function<void(bool personalised)>;

    // Puts the form on screen in `world`; `answer` runs once, with the choice.
    static ConsentView& create(eng::World& world, Answer answer);

    virtual eng::GameObject* panel() const = 0;
    virtual eng::Button* consentButton() const = 0;
    virtual eng::Button* declineButton() const = 0;
};

}  // namespace game
