#pragma once
// The gift box's wall-clock wait: shows the time left on its texts and sets
// GiftTimeComplete when the wait is over, so the box opens itself.
#include <vector>

#include "engine/ui/Text.h"
#include "game/meta/WallTimer.h"

namespace game {

class TimerControl1 : public eng::ComponentOf<TimerControl1, WallTimer> {
public:
    std::vector<eng::Ref<eng::Text>> TimerText;  // show the remaining time
    static inline bool GiftTimeComplete = false;  // true once the wait is over

    void reflect(eng::Reflector& r) override;
    static void ResetStatics() { GiftTimeComplete = false; }

protected:
    void clearComplete() override { GiftTimeComplete = false; }
    void markComplete() override { GiftTimeComplete = true; }
    void showTime(int seconds) override;
};

}  // namespace game
