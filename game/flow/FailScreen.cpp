/*
 * Runs the fail screen: enabling it restarts the countdown routine, which only drives the bar,
 * while the run's fate depends on Skip or Retry.
 */
#include "game/flow/FailScreen.h"

#include <string>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void FailScreen::onEnable() {
    // Shown again (a second failure after a continue): the bar starts full again.
    if (routine.running()) stopRoutine(routine);
    routine = startRoutine(Countdown());
    if (eng::Button* button = RewardBtn.get()) button->interactable = true;
    if (eng::Button* button = NormalBtn.get()) button->interactable = true;
}

bool FailScreen::countingDown() const { return routine.running(); }

// Each frame adds its share of the five seconds: after 2.5 s t is 0.5, and the default linear
// curve gives a half-full bar. The last step may carry t slightly past 1.
eng::Routine FailScreen::Countdown() {
    float t = 0;
    while (t < 1) {
        t += world().time().deltaTime / kCountdownSeconds;
        if (eng::Image* bar = Bar.get()) bar->setFillAmount(eng::math::lerp(1.0f, 0.0f, Behavior.evaluate(t)));
        co_await eng::nextFrame();
    }
}

void FailScreen::Skip() {
    if (GameManager* manager = GameManager::Instance()) manager->Revive();
}

// VisibleLevelId counts completed levels, so the level being retried is one higher: after 4
// completions the report says LVL_5.
void FailScreen::Retry() {
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData,
                                        {"LVL_" + std::to_string(GameData::VisibleLevelId() + 1), "Restart"});
    // The reload happens at the end of the frame, after the report went out.
    world().reloadScene();
}

void FailScreen::reflect(eng::Reflector& r) {
    r.field("Bar", Bar);
    r.field("Behavior", Behavior);
    r.field("RewardBtn", RewardBtn);
    r.field("NormalBtn", NormalBtn);
    r.field("titleText", titleText);
}

}  // namespace game
