/*
 * Animates the coin counter by passing the shared newValue to ValueUpdate each frame. The pause,
 * the elapsed time and the shown number belong to each counter, while oldvalue is shared, so the
 * first counter to finish ends the count for the others.
 */
#include "game/ending/UIUpdate.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace game {

void UIUpdate::ResetStatics() {
    oldvalue = 0;
    newValue = 0;
}

void UIUpdate::reflect(eng::Reflector& r) {
    r.field("Text", Text);
    r.field("Delay", Delay);
    r.field("Speed", Speed);
    r.field("threshold", threshold);
    r.field("SetOnInit", SetOnInit);
}

void UIUpdate::show(int value) {
    if (eng::Text* text = Text.get()) text->text = GameData::Sortrn(static_cast<float>(value));
}

void UIUpdate::onEnable() {
    const int coins = GameData::Coins();
    show(coins);
    lastVisible = coins;
    d = Delay;
}

void UIUpdate::update() { ValueUpdate(newValue); }

void UIUpdate::ValueUpdate(int _NewValue) {
    if (_NewValue == oldvalue) {
        // Another counter settled the shared total while this one was counting:
        // end on the total too instead of freezing on a step.
        if (t > 0) settle(_NewValue);
        return;
    }
    const float dt = time().deltaTime;
    if (d > 0) {
        d -= dt;
        return;
    }
    if (t <= 1) {
        t += dt;
        const float k = eng::math::clamp01(t * Speed);
        // Counting from 100 to 300 with Speed 1, half a second gives 200, which is shown if the
        // last shown number was below 150. A total that changes mid-count moves the target without
        // restarting t.
        a = static_cast<int>(static_cast<float>(oldvalue) + static_cast<float>(_NewValue - oldvalue) * k);
        if (a - lastVisible > threshold) {
            show(a);
            lastVisible = a;
        }
    }
    if (t >= 1) {
        oldvalue = _NewValue;
        settle(_NewValue);
    }
}

void UIUpdate::settle(int total) {
    t = 0;
    show(total);
    lastVisible = total;
    d = Delay;
}

}  // namespace game
