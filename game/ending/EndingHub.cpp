/*
 * Looks up the scene's hub as the ending type and supplies two coroutines for other components to
 * run: a drawn countdown and a one-shot delay. Both call the function handed to them once their
 * time is up, and skip an empty one.
 */
#include "game/ending/EndingHub.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

EndingHub* EndingHub::Instance() { return dynamic_cast<EndingHub*>(RunHub::Instance()); }

// Parameters are taken by value because the coroutine outlives the call that starts it.
eng::Routine EndingHub::Timer(float timer, float maxVal, eng::Ref<eng::Image> slider,
                              eng::Ref<eng::Text> timerRemaining, std::function<void()> OnTimerComplete) {
    if (eng::Image* image = slider.get()) image->gameObject().setActive(true);
    // A start at or below maxVal skips the loop and completes at once.
    while (timer > maxVal) {
        timer -= eng::World::current().time().deltaTime;
        // The bar is on a fixed five-second scale, whatever maxVal is.
        if (eng::Image* image = slider.get()) image->setFillAmount(timer / 5.0f);
        if (eng::Text* text = timerRemaining.get()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.3f sec", static_cast<double>(timer));
            text->text = buf;
        }
        co_await eng::nextFrame();
    }
    if (OnTimerComplete) OnTimerComplete();
    co_await eng::nextFrame();
}

eng::Routine EndingHub::Delay(std::function<void()> Callback, float t) {
    co_await eng::seconds(t);
    if (Callback) Callback();
}

}  // namespace game
