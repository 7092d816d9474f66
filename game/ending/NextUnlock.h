#pragma once
// The unlock bar of the level-complete screen: each time it is shown it fills
// the icon of the next cake kind from the level's start fraction to its end
// fraction over 2 s, with the percentage beside it; a bar that ends full pops
// the kind up and hides the percentage a second later. The row is chosen by the
// number of levels completed before this one (VisibleLevelId); a level beyond
// the table shows the logo instead of the bar.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "game/ending/NextUnlockAdapter.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class NextUnlock : public eng::ComponentOf<NextUnlock> {
public:
    static constexpr float kFillRate = 0.5f;     // normalised time per second: the filling takes 2 s
    static constexpr float kPercentSeconds = 1;  // the full bar's percentage stays this long with the pop-up

    // --- Designer-set ---
    eng::Ref<eng::GameObject> Logo;       // shown instead of the bar when the table has no row
    std::vector<barFillingType> Data;     // the kinds
    eng::AnimationCurve Behavior;         // the filling's progress over normalised time 0..1
    eng::Ref<eng::Image> BG_Icon;         // the faint icon behind
    eng::Ref<eng::Image> Main_Icon;       // the icon that fills: its fill amount is the bar
    eng::Ref<eng::Image> Pop_Icon;        // the pop-up's icon
    eng::Ref<eng::GameObject> PopUp;      // announces the unlocked kind
    eng::Ref<eng::GameObject> PopObj;     // the kind's model is placed under it
    eng::Ref<eng::Text> Percent;
    std::vector<NextUnlockAdapter> Next_Unlock;  // index = VisibleLevelId

    // --- Run time ---
    std::optional<NextUnlockAdapter> tempNext;  // the row in use; kept while the bar lives
    barFillingType currentData;                 // the kind in use

    void Anim(const NextUnlockAdapter& _adapter);
    void getCurrentData(fillBarType BarType);

    void reflect(eng::Reflector& r) override;
    void onEnable() override;

private:
    eng::Routine animate(float from, float to);
    void showFill(float amount);
};

}  // namespace game
