/*
 * Formats the seconds once and writes the same string to each text that still exists, skipping
 * empty references.
 */
#include "game/meta/TimerControl1.h"

namespace game {

void TimerControl1::showTime(int seconds) {
    const std::string shown = TimeFormat(seconds);
    for (const eng::Ref<eng::Text>& text : TimerText)
        if (eng::Text* t = text.get()) t->text = shown;
}

void TimerControl1::reflect(eng::Reflector& r) {
    WallTimer::reflect(r);
    r.field("TimerText", TimerText);
}

}  // namespace game
