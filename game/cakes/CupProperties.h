#pragma once
// One cake: its state (CakeState: which parts each mould shows, the flags the
// gates raise), the decoration rules applied to it (CakeRules.h) with their
// presentation played here, and its view: objects for the parts it shows, made
// from the shared part catalogue `Parts` when its state changes. Every
// operation acts on the current mould, AllObjs[Index], and does nothing when its
// preconditions fail; only the chef's repair copies parts into the other moulds.
//
// Cover textures and cream and body colours go through per-renderer property
// blocks, so however many cakes are tinted they keep sharing their materials.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Curve.h"
#include "game/cakes/CakeParts.h"
#include "game/cakes/CakeRules.h"
#include "game/cakes/CakeState.h"
#include "game/cakes/CakeView.h"
#include "game/cakes/CupItems.h"
#include "game/data/StoreKeys.h"

namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

namespace game {

class Pickable_Cup;
class RunHub;

class CupProperties : public eng::ComponentOf<CupProperties>, public CakeState {
public:
    using CupType = game::CupType;  // one mould's state

    // --- Designer-set ---
    eng::Ref<CakeParts> Parts;       // the shared catalogue the cake's parts are made from
    // Parts switched on besides the catalogue's fresh look, on the current mould,
    // in the names of ShownParts(): "Baked:Bad", "bacteria", "rainbowColor:0".
    std::vector<std::string> Shows;
    eng::Vec3 initObjSize{1};       // rest scale of every pulse, captured when the cake starts
    ObjectType startMOldType = ObjectType::Good;  // kept for the scene
    bool nothaveMold = false;                     // kept for the scene
    eng::Ref<eng::Collider> colider;              // the cake's trigger collider
    eng::Ref<Pickable_Cup> pickableCake;          // the pickup on the same object
    eng::AnimationCurve JumpCurve;                // kept for the scene
    std::vector<std::string> CoverTextures;       // textures of the world's library, one per cover (six)
    std::string coverRendrer;  // the catalogue part whose renderer wears the cover: "Round/Cover_Good"
    // Index, isFilled, IsBaked, onBacteria, isCreamed: CakeState.

    // --- Model ---
    // Burnt, germs, bad cherry or bad sprinkles on cream 2, no good body, or bad
    // cream on layer one, read in that order from the current mould.
    bool IsBadCake() const;
    // Shows only the current mould (after setting Index to id) with its cover of
    // the given quality (the good one when that quality has none). An id outside
    // AllObjs is refused with an error and the cake keeps its mould.
    void ChangeMold(ObjectType objType);
    void ChangeMold(int id, ObjectType objType);
    // Switches the variant's part of a group of the current mould on or off.
    void ShowPart(Group group, ObjectType variant, bool on = true);
    // The same by name (see Shows); false, with an error, for a name that gives no part.
    bool ShowPart(std::string_view name, bool on = true);
    // What the current mould shows, group by group: "Cover:Good", "Baked:Bad"…;
    // nothing while the cake is hidden.
    std::vector<std::string> ShownParts() const;
    // The colour the variant's part of a group is drawn in: the one painted on it,
    // else its material's; none when the mould has no such part or it has no mesh.
    std::optional<eng::Color> DrawColour(Group group, ObjectType variant) const;
    // The renderer of a part of the current mould, while it shows and has a mesh of its own.
    eng::MeshRenderer* PartRenderer(PartId part) const;
    // The renderer wearing the cover, while it shows.
    eng::MeshRenderer* CoverRenderer() const;
    // After AllObjs was edited directly: the view catches up.
    void StateChanged();

    // The pulse: after `delay` seconds (one frame when 0) the local scale of obj
    // becomes initObjSize + Multiplyer x AnimBehavior(t) each frame while t runs
    // from 0 past 1 at `speed` per second. AnimBehavior is the runner's curve.
    // The caller starts it on a component of its choice.
    eng::Routine Scale(eng::Ref<eng::Transform> obj, float Multiplyer, float delay, float speed);
    // One frame of a pulse: false once t has passed 1 (the pulse is over).
    struct PulseStep {
        float multiplyer = 0, speed = 0;
        float t = 0;
        bool step(const CupProperties& cake, eng::Transform& obj);
    };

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
    static constexpr const char* kShellsSelectionKey = keys::ShellsSelection;  // the shop's cover selection
    // The shop's cover selection, installed by the meta game; unset, the stored key is read.
    static inline int (*ShellsSelection)() = nullptr;

    void reflect(eng::Reflector& r) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void OnCoverChange();
    void ChangeCover(eng::TexturePtr tex);
    eng::Routine MoveToPoint(eng::Vec3 desirePos, std::function<void()> CallBack, bool canRotate);

    // The state from the catalogue, once: its fresh moulds and the parts of Shows.
    void dress();
    const CupProperties& dressed() const;
    void refreshView(bool restyle = false);
    CakeView::Cover cover() const;
    CupType* currentMould();  // null, with an error in the log, when Index is outside AllObjs
    const CupType* currentMould() const;
    // Runs a rule on a cake with a mould, brings the view up to date and plays the rule's steps.
    void decorate(const std::function<cakerules::Steps()>& rule, int amount);
    void play(const cakerules::Steps& steps, int amount);

    // The shared presentation steps.
    void pulse(float multiplyer, float speed);
    void spin();
    void slowDown();
    void machineParticleAt(PartId part);
    void cashLabel(int amount, ObjectType quality);
    void riseFilling(PartId part);
    void checkTinted(PartId part);

    bool dressed_ = false;    // the state came from the catalogue
    eng::TexturePtr cover_;   // the shop's cover, once chosen
    CakeView view_;

    // The cover-change subscription; a clone starts unsubscribed.
    struct Subscription {
        eng::Ref<RunHub> manager;
        int id = 0;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) = delete;
    };
    Subscription coverSubscription_;
};

}  // namespace game
