#pragma once
// Still to come: the bad-cake rule, mould switching, the cover wrapper, the scale pulse and the straight move.
// One cake: a fixed tree of part objects, one complete set per mould, of which
// only the current mould's set is visible. Every decoration is shown by switching
// parts on and off; a part group has a good and a bad variant (either may be absent).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

namespace game {

class Pickable_Cup;

// The quality of a gate or machine, and the variant of a cake part it shows.
enum class ObjectType { Good = 0, Bad = 1 };
SL_ENUM_NAMES(ObjectType, "Good", "Bad")

// The cream layer a colour gate paints.
enum class CupColorLayer { first = 0, second = 1, third = 2 };
SL_ENUM_NAMES(CupColorLayer, "first", "second", "third")

// One part group of one mould: its good and bad variants.
struct CupItems {
    eng::Ref<eng::GameObject> Good;
    eng::Ref<eng::GameObject> Bad;

    // Bad when asked for Bad and it exists; Good in every other case.
    eng::GameObject* GetObj(ObjectType type) const;
    // The variant shown now: Bad only when Good is absent or hidden and Bad is shown.
    eng::GameObject* GetObjectByHierachy() const;

    void reflect(eng::Reflector& r);
};

class CupProperties : public eng::ComponentOf<CupProperties> {
public:
    // One mould: its part groups, in declaration order, and the objects around them.
    struct CupType {
        std::string Name;
        CupItems Cover, Baked, Filled, FilledCream1, FilledCream2, FilledCream3;
        CupItems Toping_1, Toping_2, Toping_3, Toping_4, Toping_5, Toping_6, Toping_7, Toping_8, Toping_9,
            Toping_10, Toping_11;
        CupItems rainbowTopping, Unicorn, Pumpkin, Wings;
        CupItems Choco_1, Choco_2, Choco_3, Oreo_1, Oreo_2, Oreo_3, Cherry_1, Cherry_2, Cherry_3;
        CupItems RoundCream_1, RoundCream_2, RoundCream_3, Lollipop_1, Lollipop_2, Lollipop_3;
        CupItems ChocoStick_1, ChocoStick_2, ChocoStick_3;
        eng::Ref<eng::GameObject> Parent;    // holds this mould's parts; active only for the current mould
        eng::Ref<eng::GameObject> bacteria;  // germs on the cake
        std::vector<eng::Ref<eng::GameObject>> rainbowColor;  // rainbow cream variants (0 and 1 used)

        void reflect(eng::Reflector& r);
    };

    // --- Designer-set ---
    std::vector<CupType> AllObjs;   // one per mould
    eng::Vec3 initObjSize{1};       // rest scale, captured when the cake starts
    ObjectType startMOldType = ObjectType::Good;  // kept for the scene
    bool nothaveMold = false;                     // kept for the scene
    eng::Ref<eng::Collider> colider;              // the cake's trigger collider
    eng::Ref<Pickable_Cup> pickableCake;          // the pickup on the same object
    eng::AnimationCurve JumpCurve;                // kept for the scene
    std::vector<std::string> CoverTextures;       // textures of the world's library, one per cover (six)
    eng::Ref<eng::MeshRenderer> coverRendrer;     // the cover whose main texture is swapped
    int Index = 0;            // the current mould, an index into AllObjs
    bool isFilled = false;    // a filling has been poured
    bool IsBaked = false;     // baked once; cleared when the cake starts
    bool onBacteria = false;  // kept for the scene
    bool isCreamed = false;   // a cream layer has been applied; gates all toppings

    void reflect(eng::Reflector& r) override;
};

}  // namespace game
