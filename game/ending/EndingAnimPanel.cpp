#include "game/ending/EndingAnimPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingHub.h"

namespace game {

void EndingAnimPanel::onEnable() {
    startRoutine(EndingHub::Timer(timer, maxVal, timerImg, timerText, [this] { onCountdownEnd(); }));
}

void EndingAnimPanel::onCountdownEnd() {
    if (EndingHub* manager = EndingHub::Instance())
        if (CustomerEndingRef* ending = manager->customerEnding.get()) ending->OnTimerCompleted();
    // Closing the panel also ends the countdown that called us; the engine frees it
    // once it suspends.
    gameObject().setActive(false);
}

void EndingAnimPanel::reflect(eng::Reflector& r) {
    r.field("GoodPanel", GoodPanel);
    r.field("BadPanel", BadPanel);
    r.field("timerImg", timerImg);
    r.field("timerText", timerText);
    r.field("timer", timer);
    r.field("maxVal", maxVal);
}

}  // namespace game
