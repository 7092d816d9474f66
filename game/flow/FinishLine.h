#pragma once
// The trigger volume at the end of a level's track. The first cake of the stack
// that enters it ends the run: the runner stops, the verdict for the ending is
// taken, the level is marked finished, an interstitial is offered and, unless the
// cake set selection popup has to settle the verdict, the customer ending begins.
// It fires once per scene load.
//
// The verdict (FailOffer), in order:
//   any spoiled cake (joined or main)                  -> canLvlFailed, the cake set selection opens
//   <= 2 joined cakes, the level failed before, and
//   CheckDifficulty(level difficulty)                  -> canLvlFailed, FailOnEnd titled "Not Enough Cakes"
//   otherwise                                          -> the level can still be completed
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace eng {
class Collider;
}

namespace game {

class CoinsGenerator;

class FinishLine : public eng::ComponentOf<FinishLine> {
public:
    // What the verdict found, for the finish sequence and for tests.
    enum class Verdict { None, Good, SpoiledCakes, NotEnoughCakes };

    // --- Designer-set ---
    eng::Ref<CoinsGenerator> coinGenerator;  // kept for the scene, not read
    eng::Ref<eng::Transform> endPoint;       // kept for the scene, not read
    eng::Ref<eng::Collider> col;             // its own trigger; filled from this object when unset

    // Takes the verdict into GameManager canLvlFailed (table above). Opens the
    // cake set selection for spoiled cakes; titles FailOnEnd for too few cakes.
    void FailOffer();
    Verdict verdict() const { return verdict_; }

    // After an edit in the level editor: col = this object's collider.
    void OnValidate();
    // What the editor's guides draw: a half-transparent green box of the
    // collider's size times the object's scale, at the object's position.
    struct GuideBox {
        eng::Vec3 centre{0};
        eng::Vec3 size{0};
        eng::Color color;
    };
    GuideBox DrawGuides() const;

    static constexpr const char* kInterstitialPlacement = "LevelComplete";
    static constexpr const char* kNotEnoughCakesTitle = "Not Enough Cakes";
    static constexpr const char* kBurntCakesTitle = "You Burnt All Cakes";

    void reflect(eng::Reflector& r) override;
    void awake() override;  // a finish line whose content names no collider takes its own
    void onTriggerEnter(eng::Collider& other) override;

private:
    // Everything happens in the first frame; the sequence then waits one frame and ends.
    eng::Routine FinishLevel();
    void startEnding();

    Verdict verdict_ = Verdict::None;
    bool popupOpened_ = false;  // the cake set selection took over the start of the ending
    bool fired_ = false;  // set at the first entry, so a second enter in the same step is ignored
};

}  // namespace game
