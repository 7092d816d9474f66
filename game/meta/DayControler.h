#pragma once
// The welcome-back gift's wall-clock wait; its OnTimerFinish brings the gift up.
#include "game/meta/WallTimer.h"

namespace game {

class DayControler : public eng::ComponentOf<DayControler, WallTimer> {
public:
    static inline bool GiftTimeComplete = false;  // cleared at set-up, never set

    static void ResetStatics() { GiftTimeComplete = false; }

protected:
    void clearComplete() override { GiftTimeComplete = false; }
};

}  // namespace game
