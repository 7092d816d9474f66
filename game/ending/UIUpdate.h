#pragma once
// The coin counter. Every write of the coin balance (GameData::SetCoins) stores
// the new total in newValue; the counter waits Delay seconds, then counts from
// the total it last settled on towards the new one for one second, showing the
// running value only in steps of more than `threshold` coins, and ends on the
// exact total. A falling total therefore changes the display only at the end.
//
//   frame     d > 0        t <= 1                          t >= 1
//   action    d -= dt      t += dt; a = lerp(old, new,     old = new; show new;
//                          clamp(t * Speed)); show a when  t = 0; d = Delay
//                          a - lastVisible > threshold
#include "engine/core/Component.h"
#include "game/data/GameData.h"

namespace eng {
class Text;
}

namespace game {

class UIUpdate : public eng::ComponentOf<UIUpdate> {
public:
    // --- Process-wide state, shared by every counter, kept across scene loads ---
    static inline int oldvalue = 0;  // the total the counters last settled on
    // The latest coin total: the value GameData's Coins setter publishes.
    static inline int& newValue = GameData::CoinCounterTarget;
    // Back to the process-start values (both 0), for tests.
    static void ResetStatics();

    // --- Designer-set ---
    eng::Ref<eng::Text> Text;  // the counter
    float Delay = 0;           // seconds before a count starts
    float Speed = 1;           // = 1; the running value arrives after 1 / Speed of the one-second count
    int threshold = 50;        // = 50, the shown number moves only in steps above this
    bool SetOnInit = false;    // kept for the scene; nothing reads it

    // --- Running state (hidden) ---
    float d = 0;          // pause left, seconds
    float t = 0;          // seconds into the current count
    int lastVisible = 0;  // the number shown
    int a = 0;            // the count's current value

    // One frame of the count towards _NewValue (update passes newValue).
    void ValueUpdate(int _NewValue);

    void reflect(eng::Reflector& r) override;
    // Shows the balance at once and arms the pause.
    void onEnable() override;
    void update() override;

private:
    void show(int value);
    void settle(int total);  // ends a count on `total` and arms the next pause
};

}  // namespace game
