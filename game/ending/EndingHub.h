#pragma once
// The game manager as the ending and the menus see it: the run's hub plus the
// ending's screens, the level's reward, the key count and the calls that end a
// level. Owned here so the ending, the shop and the gifts never include the flow;
// the GameManager implements it.
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/runner/RunHub.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class CoinsGenerator;
class CustomerEndingRef;
class EndingAnimPanel;
class KeyBar;

class EndingHub : public RunHub {
public:
    // --- Designer-set (listed in the implementing component's reflection) ---
    bool canLvlFailed = false;     // the ending's verdict: true fails the level
    int randomRewardAmount = 0;    // coins of the random gift
    bool isRandomRewardAvailable = false;
    int TempTotalCash = 0;  // (hidden) the completed level's reward, read by the reward screens
    eng::Ref<CoinsGenerator> CashOnCanvas;
    eng::Ref<eng::Image> Splat;
    eng::Ref<KeyBar> m_Keybar;
    eng::Ref<EndingAnimPanel> endingAnimation;
    eng::Ref<CustomerEndingRef> customerEnding;

    // The scene's hub, as RunHub::Instance() finds it; null when it is not one.
    static EndingHub* Instance();

    virtual int Keys() const = 0;  // "KeyVal", default 0
    virtual void SetKeys(int value) = 0;  // stores, then refreshes the key icons
    virtual void LvlComplete() = 0;
    virtual void LvlFailOnEnd(const std::string& reason) = 0;
    // Whether the level just completed ends with the customers.
    virtual bool completedLevelHasCustomerEnding() const = 0;
    // The end-of-level fail screen names burnt cakes as the reason.
    virtual void showBurntCakesTitle() = 0;

    // Countdown to maxVal: the slider fills as timer / 5 and the text shows
    // "0.000 sec". Run it on the component that shows it.
    static eng::Routine Timer(float timer, float maxVal, eng::Ref<eng::Image> slider,
                              eng::Ref<eng::Text> timerRemaining, std::function<void()> OnTimerComplete);
    // Waits t seconds of game time, then calls Callback once.
    static eng::Routine Delay(std::function<void()> Callback, float t);
};

}  // namespace game
