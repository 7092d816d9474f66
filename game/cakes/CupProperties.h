#pragma once
// One cake: a fixed tree of part objects, one complete set per mould, of which
// only the current mould's set is visible. Every decoration is shown by switching
// parts on and off; a part group has a good and a bad variant (either may be absent).
// Every operation acts on the current mould, AllObjs[Index], and does nothing when
// its preconditions fail; only the chef's repair copies parts into the other moulds.
//
// Cover textures and cream and body colours go through per-renderer property
// blocks, so however many cakes are tinted they keep sharing their materials.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Curve.h"
#include "game/cakes/CupItems.h"

namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

namespace game {

class Pickable_Cup;
class GameManager;
struct ToppingRule;  // one row of the toppings table (CupProperties.cpp)

class CupProperties : public eng::ComponentOf<CupProperties> {
public:
    // One mould: its part groups, in declaration order, and the objects around them.
    // Toping_2, _3, _4, _5 and _7 are slots: a topping re-points them at the
    // per-cream variant it chose, for the rest of the cake's life.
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
    eng::Vec3 initObjSize{1};       // rest scale of every pulse, captured when the cake starts
    ObjectType startMOldType = ObjectType::Good;  // kept for the scene
    bool nothaveMold = false;                     // kept for the scene
    eng::Ref<eng::Collider> colider;              // the cake's trigger collider
    eng::Ref<Pickable_Cup> pickableCake;          // the pickup on the same object
    eng::AnimationCurve JumpCurve;                // kept for the scene
    std::vector<std::string> CoverTextures;       // textures of the world's library, one per cover (six)
    eng::Ref<eng::MeshRenderer> coverRendrer;     // the cover whose main texture is swapped
    int Index = 0;            // the current mould, an index into AllObjs
    bool isFilled = false;    // a filling has been poured; never cleared
    bool IsBaked = false;     // baked once; cleared when the cake starts
    bool onBacteria = false;  // kept for the scene (germs are the bacteria object's activity)
    bool isCreamed = false;   // a cream layer has been applied; gates all toppings

    // --- Model ---
    // Burnt, germs, bad cherry or bad sprinkles on cream 2, no good body, or bad
    // cream on layer one, read in that order from the current mould.
    bool IsBadCake() const;
    // Shows only the current mould (after setting Index to id) with its cover of
    // the given quality (the good one when that quality has none). An id outside
    // AllObjs is refused with an error and the cake keeps its mould.
    void ChangeMold(ObjectType objType);
    void ChangeMold(int id, ObjectType objType);

    // The pulse: after `delay` seconds (one frame when 0) the local scale of obj
    // becomes initObjSize + Multiplyer x AnimBehavior(t) each frame while t runs
    // from 0 past 1 at `speed` per second. AnimBehavior is the runner's curve.
    // The caller starts it on a component of its choice.
    eng::Routine Scale(eng::Ref<eng::Transform> obj, float Multiplyer, float delay, float speed);

    // --- Decorations (objType: the gate's quality; amount: its cash label) ---
    void Fill(ObjectType objType, int amount);
    void Bake(ObjectType objType, int amount);
    void Chef(int amount);  // repairs a filled cake in every mould
    void Buntie(ObjectType objType, int amount);
    void ChocoStick(ObjectType objType, int amount);
    void ChocoChips(ObjectType objType, int amount);
    void Oreos(ObjectType objType, int amount);
    void Cherry(ObjectType objType, int amount);
    void RoundTopping(ObjectType objType, int amount);
    void Star(ObjectType objType, int amount);
    void Lollipop(ObjectType objType, int amount);
    void Sprinkle(ObjectType objType, int amount);
    void Strawberry(ObjectType objType, int amount);
    // Themed toppers: good parts only, a baked body needed, no cream.
    void RainbowTopping(int amount);
    void Unicorn(int amount);
    void Wings(int amount);
    void Pumpkin(int amount);  // replaces the cream
    // Paints one cream layer (replacing every good cream) with clr.
    void changeColor(const eng::Color& clr, ObjectType objType, CupColorLayer layer, int amount,
                     bool canGenerateIncome);
    // Tints the body of the given quality with clr, hiding its texture.
    void changeBreadColor(const eng::Color& clr, ObjectType objType, int amount, bool canGenerateIncome);
    // Rainbow cream on a good body, whatever the cake was.
    void RainbowColor(ObjectType objType, int amount);
    // The preset sets chosen before a level.
    void CakeSetOne();
    void CakeSetTwo();
    // Pays amount for a good cake, costs it for a bad one, and sends the cake from
    // desireTransform's parent to desireTransform in a straight line.
    void Sell(int amount, eng::Transform* desireTransform);

    // --- Tuning of the presentation ---
    static constexpr float kSlowDownSeconds = 0.5f;  // the runner's SlowTimer after a decoration
    static constexpr float kSpinSeconds = 1.0f;      // one full turn about the vertical axis
    static constexpr float kFillRiseSeconds = 0.5f;  // the filling rises from flat to full height
    static constexpr float kMoveSpeed = 6.0f;        // units per second of the sale's straight move
    static constexpr const char* kShellsSelectionKey = "ShellsSlected";  // the shop's cover selection
    // The shop's cover selection, installed by the meta game; unset, the stored key is read.
    static inline int (*ShellsSelection)() = nullptr;

    void reflect(eng::Reflector& r) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void OnCoverChange();
    void ChangeCover(eng::TexturePtr tex);
    eng::Routine MoveToPoint(eng::Vec3 desirePos, std::function<void()> CallBack, bool canRotate);
    void FixInAllCakes(ObjectType objType);
    void DisableBadItems();
    void DisableGoodItems();
    void EnableToppings();

    CupType* currentMould();  // null, with an error in the log, when Index is outside AllObjs
    const CupType* currentMould() const;
    bool bakedCheck(const CupType& mould) const;
    void applyTopping(const ToppingRule& rule, ObjectType objType, int amount);
    void themedTopper(CupItems CupType::*topper, bool slowsDown, bool hidesCream, int amount);
    void tint(eng::GameObject* part, const eng::Color& clr, bool hideTexture, const char* what);

    // The shared presentation steps.
    void pulse(float multiplyer, float speed);
    void spin();
    void slowDown();
    void machineParticleAt(const eng::GameObject* part);
    void cashLabel(int amount, ObjectType quality);

    // The cover-change subscription; a clone starts unsubscribed.
    struct Subscription {
        eng::Ref<GameManager> manager;
        int id = 0;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) = delete;
    };
    Subscription coverSubscription_;
};

}  // namespace game
