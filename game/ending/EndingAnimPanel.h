#pragma once
// The reaction panel of the customer ending. Each time it opens it counts down
// from `timer` to `maxVal`; when the player picks nothing in time the customer
// reacts by itself and the panel closes. The countdown runs on the panel, so
// closing the panel (a reaction button does) ends it without the default reaction.
#include "engine/core/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class EndingAnimPanel : public eng::ComponentOf<EndingAnimPanel> {
public:
    // --- Designer-set ---
    eng::Ref<eng::GameObject> GoodPanel;  // the buttons of the happy reactions
    eng::Ref<eng::GameObject> BadPanel;   // the buttons of the angry reactions
    eng::Ref<eng::Image> timerImg;        // countdown bar: fill = time left / 5
    eng::Ref<eng::Text> timerText;        // countdown in seconds, "4.983 sec"
    float timer = 5;                      // = 5 s, the countdown's start
    float maxVal = 0;                     // = 0 s, the value at which the countdown ends

    void reflect(eng::Reflector& r) override;
    void onEnable() override;

private:
    void onCountdownEnd();
};

}  // namespace game
