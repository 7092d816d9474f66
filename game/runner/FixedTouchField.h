#pragma once
// The touch area of the in-run interface. It turns finger drags into a per-frame
// displacement that the runner steers by; Pressed also tells the game manager
// that the first touch has happened.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace game {

class FixedTouchField : public eng::ComponentOf<FixedTouchField>,
                        public eng::PointerDownHandler,
                        public eng::PointerUpHandler {
public:
    // --- Process-wide state (hidden) ---
    static inline eng::Vec2 TouchDist{0};  // pointer movement this frame, pixels
    static inline bool Pressed = false;    // a pointer is down on the area
    static inline bool Flag = false;       // the run has been started by a touch
    // TouchDist over the screen size: a drag across the whole width in one frame reads 1.
    static eng::Vec2 NormTouchDist();
    // Back to the process-start values, for tests.
    static void ResetStatics();

    eng::Vec2 PointerOld{0};  // (hidden) reference pointer position, pixels
    // = true: the reference follows the pointer every frame, so TouchDist is the
    // movement since the last frame; false: the total drag since the press.
    bool isChangeInPos = true;
    eng::Ref<eng::GameObject> Help;  // hint shown while no pointer is down

    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    void reflect(eng::Reflector& r) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

protected:
    int PointerId = 0;  // (hidden) the pointer that pressed the area
};

}  // namespace game
