/*
 * Runs a cake's decorations, mould changes, sale and cover on top of the rules in cakerules. A
 * decoration first makes sure the state has been filled from the catalogue, lets a rule change
 * that state, brings the view in line with it, and then plays the steps the rule returned as
 * pulses, particles, sounds and tweens. The state is the source and the view is derived from it,
 * so code that switches parts has to end in refreshView. The cover texture travels separately,
 * from the shop's selection through cover_ to the renderer that wears it.
 */
#include "game/cakes/CupProperties.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/data/GameData.h"
#include "game/runner/RunHub.h"
#include "game/runner/Cues.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

using cakerules::Topper;
using cakerules::Topping;

SoundType soundOf(cakerules::Sound sound) {
    switch (sound) {
        case cakerules::Sound::liquid: return SoundType::liquid;
        case cakerules::Sound::machinePick: return SoundType::machinePick;
        case cakerules::Sound::PickBadObj: return SoundType::PickBadObj;
    }
    // Reached only by a value outside the cases above, which then sounds like a machine pick.
    return SoundType::machinePick;
}

// Null without a RunHub or while its Player is empty, so callers test the result.
PlayerMovement* runner() {
    RunHub* manager = RunHub::Instance();
    return manager ? manager->Player.get() : nullptr;
}

}  // namespace

// --- Decorations ---

void CupProperties::decorate(const std::function<cakerules::Steps()>& rule, int amount) {
    dress();
    // Without a mould the rule is not run at all, so a rule can count on AllObjs[Index] being
    // there; currentMould() has already logged the reason.
    if (!currentMould()) return;
    const cakerules::Steps steps = rule();
    // The view is synced before the steps play, because riseFilling and checkTinted look up
    // objects of parts that the rule may have shown just now.
    refreshView();
    play(steps, amount);
}

void CupProperties::Fill(ObjectType objType, int amount) {
    // The lambda captures the arguments by reference, which holds because decorate calls it before
    // returning and does not keep it.
    decorate([&] { return cakerules::Fill(*this, objType); }, amount);
}
void CupProperties::Bake(ObjectType objType, int amount) {
    decorate([&] { return cakerules::Bake(*this, objType); }, amount);
}

// The operation's name serves twice, as the method and as the Topping enumerator, so the two must
// be spelled alike. SL_TOPPING(Buntie) defines Buntie(objType, amount), which runs AddTopping with
// Topping::Buntie.
#define SL_TOPPING(Operation)                                                                          \
    void CupProperties::Operation(ObjectType objType, int amount) {                                   \
        decorate([&] { return cakerules::AddTopping(*this, Topping::Operation, objType); }, amount); \
    }
SL_TOPPING(Buntie)
SL_TOPPING(ChocoStick)
SL_TOPPING(ChocoChips)
SL_TOPPING(Oreos)
SL_TOPPING(Cherry)
SL_TOPPING(RoundTopping)
SL_TOPPING(Star)
SL_TOPPING(Lollipop)
SL_TOPPING(Sprinkle)
SL_TOPPING(Strawberry)
#undef SL_TOPPING

void CupProperties::RainbowTopping(int amount) {
    decorate([&] { return cakerules::AddTopper(*this, Topper::RainbowTopping); }, amount);
}
void CupProperties::Unicorn(int amount) {
    decorate([&] { return cakerules::AddTopper(*this, Topper::Unicorn); }, amount);
}
void CupProperties::Wings(int amount) {
    decorate([&] { return cakerules::AddTopper(*this, Topper::Wings); }, amount);
}
void CupProperties::Pumpkin(int amount) {
    decorate([&] { return cakerules::AddTopper(*this, Topper::Pumpkin); }, amount);
}

void CupProperties::changeColor(const eng::Color& clr, ObjectType objType, CupColorLayer layer, int amount,
                                bool canGenerateIncome) {
    decorate([&] { return cakerules::ChangeColor(*this, clr, objType, layer, canGenerateIncome); }, amount);
}

void CupProperties::changeBreadColor(const eng::Color& clr, ObjectType objType, int amount, bool canGenerateIncome) {
    decorate([&] { return cakerules::ChangeBreadColor(*this, clr, objType, canGenerateIncome); }, amount);
}

void CupProperties::RainbowColor(ObjectType objType, int amount) {
    // The rainbow cream shows no cash label.
    decorate(
        [&] {
            std::string problem;
            // The pick is drawn here and handed to the rule as a plain number. The draw comes
            // before the rule's own tests, so the world's generator is used even when the rule
            // then changes nothing.
            const int pick = world().random().range(0, 2);
            cakerules::Steps steps = cakerules::RainbowColor(*this, objType, pick, problem);
            // The rule hands a problem back as text, and the cake's name is added here. The steps
            // are returned and played in either case.
            if (!problem.empty()) eng::log::error("CupProperties on '" + name() + "': " + problem);
            return steps;
        },
        amount);
}

void CupProperties::Chef(int amount) {
    // The repair shows no cash label of its own.
    dress();
    // An unfilled cake leaves here, before the mould check and the view sync that decorate would
    // bring.
    if (!isFilled) return;
    decorate([&] { return cakerules::Chef(*this); }, amount);
}

void CupProperties::CakeSetOne() {
    // The amount reaches only CashLabel steps, so the 0 matters only if the rule returns one.
    decorate([&] { return cakerules::CakeSetOne(*this); }, 0);
}
void CupProperties::CakeSetTwo() {
    decorate([&] { return cakerules::CakeSetTwo(*this); }, 0);
}

// --- Presentation of the steps ---

void CupProperties::play(const cakerules::Steps& steps, int amount) {
    using Kind = cakerules::Step::Kind;
    // Steps are started in the order of the rule's list and none is waited for: routines and
    // tweens run on over later frames while the loop goes on to the next step.
    for (const cakerules::Step& step : steps) {
        switch (step.kind) {
            case Kind::Pulse: pulse(step.multiplyer, step.speed); break;
            case Kind::Spin: spin(); break;
            case Kind::SlowDown: slowDown(); break;
            case Kind::Particle: machineParticleAt(step.part); break;
            case Kind::CashLabel: cashLabel(amount, step.quality); break;
            case Kind::Sound: Cues::play(soundOf(step.sound), step.volume); break;
            case Kind::FillRise: riseFilling(step.part); break;
            case Kind::Tint: checkTinted(step.part); break;
        }
    }
}

void CupProperties::riseFilling(PartId part) {
    eng::GameObject* filling = view_.rootOf(static_cast<std::size_t>(Index), part);
    if (!filling) return;
    // The height drops to zero in the same call that starts the tween, so the filling does not
    // stand at full height first. The tween ends at a height of 1, whatever scale the part had
    // before.
    filling->transform().setLocalScale({1, 0, 1});
    eng::tween::scaleY(filling->transform(), 1, kFillRiseSeconds);
}

// Gives a part that was already on the cake its new colour, since decorate syncs the view without
// restyling. A part that has its own mesh but no renderer now is passed over silently, and its
// tint stays in the state; a part without a mesh of its own is reported.
void CupProperties::checkTinted(PartId part) {
    if (part == kNoPart) return;
    if (eng::MeshRenderer* renderer = view_.rendererOf(static_cast<std::size_t>(Index), part)) {
        // Shown already: it takes the colour at once.
        eng::MaterialPropertyBlock block;
        const PartTint* tint = currentMould()->tintOf(part);
        block.setColor(eng::kColorProperty, tint->color);
        if (tint->hidesTexture) block.setTexture(eng::kMainTexProperty, nullptr);
        renderer->setPropertyBlock(block);
        return;
    }
    const CakeParts* parts = Parts.get();
    // The cast turns a negative Index into a huge number, so this one comparison rejects -1 as
    // well as an Index equal to the number of moulds.
    if (!parts || static_cast<std::size_t>(Index) >= parts->moulds().size()) return;
    const auto& looks = parts->moulds()[static_cast<std::size_t>(Index)].parts;
    if (part < looks.size() && !looks[part].mesh)
        eng::log::error("CupProperties on '" + name() + "': the part '" + looks[part].name +
                        "' has no mesh of its own to take a colour; its colour is left as it was");
}

// --- Sale ---

void CupProperties::Sell(int amount, eng::Transform* desireTransform) {
    ObjectType quality = ObjectType::Good;
    // With an amount of 50, a bad cake calls AddCoins(-50) and takes 50 from Temp_Coins, while a
    // good one adds 50 to both and also calls coinsToCounter(1). The cast comes before the minus
    // sign, so negating even the lowest int cannot overflow.
    if (IsBadCake()) {
        // The stored balance stops at zero; the run's counter does not.
        GameData::AddCoins(-static_cast<long long>(amount));
        GameData::Temp_Coins -= amount;
        quality = ObjectType::Bad;
    } else {
        GameData::AddCoins(amount);
        GameData::Temp_Coins += amount;
        if (RunHub* manager = RunHub::Instance()) manager->coinsToCounter(1);
    }
    cashLabel(amount, quality);
    // MoveToPoint takes its starting point from the transform, so the jump to the parent's
    // position has to come before that routine starts. If the target has no parent, the cake sets
    // out from where it is.
    if (desireTransform)
        if (eng::Transform* from = desireTransform->parent()) transform().setPosition(from->position());
    Cues::play(SoundType::machinePick, 1);
    if (desireTransform) startRoutine(MoveToPoint(desireTransform->position(), nullptr, false));
}

eng::Routine CupProperties::MoveToPoint(eng::Vec3 desirePos, std::function<void()> CallBack, bool canRotate) {
    (void)canRotate;  // the cake keeps its rotation
    const eng::Ref<CupProperties> self(this);
    const eng::Vec3 start = transform().position();
    const float distance = glm::length(start - desirePos);
    float t = 0;
    // The reference is tested again after each wait, so a cake destroyed on its way ends the
    // routine without CallBack being called.
    while (self) {
        // The test comes before t is advanced, so CallBack runs one frame after the cake was put
        // on the end point.
        if (t >= 1) {
            if (CallBack) CallBack();
            co_return;
        }
        // 6 units per second along the line; no distance to go means there at once.
        t += distance > 0 ? self->time().deltaTime / distance * kMoveSpeed : std::numeric_limits<float>::infinity();
        // With 3 units to go and frames of 0.1 s, t grows by 0.1 / 3 * 6 = 0.2, so the move takes
        // about five frames. The clamp makes an overshooting t, or the infinite one of a zero
        // distance, end at desirePos.
        self->transform().setPosition(start + (desirePos - start) * std::clamp(t, 0.0f, 1.0f));
        co_await eng::nextFrame();
    }
}

// --- The pulse and the shared presentation ---

bool CupProperties::PulseStep::step(const CupProperties& cake, eng::Transform& obj) {
    // The frame that carries t past 1 still sets a scale and returns true; the call after it
    // returns false and leaves the object alone. At speed 3 with frames of 0.1 s, t runs 0.3, 0.6,
    // 0.9, 1.2, so four calls scale and the fifth reports the end.
    if (t >= 1) return false;
    t += cake.time().deltaTime * speed;
    const PlayerMovement* player = runner();
    // Without a runner there is no curve to read; c is then 0 and the pulse holds the object at
    // its rest size.
    const float c = player ? player->AnimBehavior.evaluate(t) : 0.0f;
    // The scale is built from initObjSize and not from the current scale, so overlapping pulses do
    // not add up: the last one to step in a frame decides.
    obj.setLocalScale(cake.initObjSize + eng::Vec3(multiplyer * c));
    return true;
}

// The cake supplies the clock and the rest size, obj takes the scale; both are tested each frame
// and the pulse ends when either is gone.
eng::Routine CupProperties::Scale(eng::Ref<eng::Transform> obj, float Multiplyer, float delay, float speed) {
    // The stack runs its cakes' pulses on itself: this cake may go while it runs.
    const eng::Ref<CupProperties> self(this);
    PulseStep pulse{Multiplyer, speed};
    if (delay != 0) co_await eng::seconds(delay);
    else co_await eng::nextFrame();
    while (self && obj && pulse.step(*self, *obj)) co_await eng::nextFrame();
}

void CupProperties::pulse(float multiplyer, float speed) {
    startRoutine(Scale(eng::Ref<eng::Transform>(transform()), multiplyer, 0, speed));
}

void CupProperties::spin() {
    // A rotation of -360 degrees is the same orientation as 0, so the mode matters: a tween that
    // took the shortest way would have nothing to turn.
    eng::tween::rotate(transform(), {0, -360, 0}, kSpinSeconds, eng::RotateMode::FastBeyond360);
}

void CupProperties::slowDown() {
    // The timer is assigned and not added to, so several decorations in a row do not pile up into
    // a long slow-down.
    if (PlayerMovement* player = runner()) player->SlowTimer = kSlowDownSeconds;
}

void CupProperties::machineParticleAt(PartId part) {
    const CakeParts* parts = Parts.get();
    if (part == kNoPart || !parts || static_cast<std::size_t>(Index) >= parts->moulds().size()) return;
    const auto& looks = parts->moulds()[static_cast<std::size_t>(Index)].parts;
    // The id comes from the cake's state and the list from the catalogue, so the id is checked
    // against the list it is about to index.
    if (part >= looks.size()) return;
    // Where the part stands, whether or not it shows.
    const eng::Vec3 at = transform().transformPoint(looks[part].pose.position);
    Cues::show(ParticleType::PickMachine, at);
}

void CupProperties::cashLabel(int amount, ObjectType quality) {
    // The quality crosses as a number, 0 for Good and 1 for Bad, so the values of ObjectType
    // matter to the receiver.
    if (RunHub* manager = RunHub::Instance()) manager->cashLabel(transform(), amount, static_cast<int>(quality));
}

// --- Model ---

CupType* CupProperties::currentMould() {
    // The lookup and its error message live in the const overload. Casting const away is valid
    // because this overload is called on a cake that is not const.
    return const_cast<CupType*>(static_cast<const CupProperties*>(this)->currentMould());
}

const CupType* CupProperties::currentMould() const {
    // dressed() runs before current(), so asking an undressed cake for its mould first fills
    // AllObjs.
    if (const CupType* m = dressed().current()) return m;
    eng::log::error("CupProperties on '" + name() + "': Index " + std::to_string(Index) + " is outside AllObjs (" +
                    std::to_string(AllObjs.size()) + " moulds); the cake is left as it is");
    return nullptr;
}

bool CupProperties::IsBadCake() const {
    if (!currentMould()) return true;  // no mould, no good body
    return cakerules::IsBadCake(*this);
}

void CupProperties::ChangeMold(ObjectType objType) {
    dress();
    if (!currentMould()) return;
    cakerules::ChangeMold(*this, objType);
    refreshView();
}

void CupProperties::ChangeMold(int id, ObjectType objType) {
    // The range check below needs the filled list: before dressing, AllObjs can be empty and any
    // id would be refused.
    dress();
    if (id < 0 || static_cast<std::size_t>(id) >= AllObjs.size()) {
        eng::log::error("CupProperties on '" + name() + "': ChangeMold(" + std::to_string(id) +
                        ") names no mould (AllObjs has " + std::to_string(AllObjs.size()) +
                        "); the cake keeps mould " + std::to_string(Index));
        return;
    }
    // Index has to change before the other overload runs, because that one acts on the current
    // mould.
    Index = id;
    ChangeMold(objType);
}

void CupProperties::ShowPart(Group group, ObjectType variant, bool on) {
    dress();
    CupType* m = currentMould();
    if (!m || !group) return;
    const CupItems& items = m->*group;
    // The variant is read directly and not through GetObj, which answers Good for a missing Bad;
    // switching off an absent bad variant would then hide the good part.
    m->setOn(variant == ObjectType::Bad ? items.Bad : items.Good, on);
    refreshView();
}

bool CupProperties::ShowPart(std::string_view partName, bool on) {
    dress();
    CupType* m = currentMould();
    if (!m) return false;
    const PartId part = partNamed(*m, partName);
    if (part == kNoPart) {
        eng::log::error("CupProperties on '" + name() + "': mould '" + m->Name + "' has no part '" +
                        std::string(partName) +
                        "' (name a group's variant as in \"Baked:Bad\", or \"bacteria\", or \"rainbowColor:0\")");
        return false;
    }
    m->setOn(part, on);
    refreshView();
    return true;
}

std::vector<std::string> CupProperties::ShownParts() const {
    // This asks current() and not currentMould(), so a query on a cake with a wrong Index returns
    // an empty list without logging an error.
    const CupType* m = dressed().current();
    if (!m || !gameObject().activeInHierarchy()) return {};
    return shownGroups(*m);
}

std::optional<eng::Color> CupProperties::DrawColour(Group group, ObjectType variant) const {
    const CupType* m = dressed().current();
    const CakeParts* parts = Parts.get();
    if (!m || !group || !parts || static_cast<std::size_t>(Index) >= parts->moulds().size()) return std::nullopt;
    const CupItems& items = m->*group;
    const PartId part = variant == ObjectType::Bad ? items.Bad : items.Good;
    const auto& looks = parts->moulds()[static_cast<std::size_t>(Index)].parts;
    // An absent variant is kNoPart, 255, and fails this same range test as long as a mould lists
    // no more than 255 parts.
    if (part >= looks.size() || !looks[part].mesh) return std::nullopt;
    // A tint on this cake wins over the catalogue's material. Neither needs the part to be shown,
    // since no renderer is asked.
    if (const PartTint* tint = m->tintOf(part)) return tint->color;
    const eng::MaterialPtr& material = looks[part].mesh->material;
    return material ? material->color() : eng::Color::white();
}

eng::MeshRenderer* CupProperties::PartRenderer(PartId part) const {
    return view_.rendererOf(static_cast<std::size_t>(Index), part);
}

eng::MeshRenderer* CupProperties::CoverRenderer() const {
    const CakeView::Cover where = cover();
    // The cover belongs to the mould that coverRendrer names, which need not be the current one,
    // so Index plays no part here.
    return where.part == kNoPart ? nullptr : view_.rendererOf(where.mould, where.part);
}

// A direct edit may have changed the colour of a part already in view, and such parts take their
// colours again only when restyled.
void CupProperties::StateChanged() { refreshView(true); }

// --- State and view ---

void CupProperties::dress() {
    const CakeParts* parts = Parts.get();
    // The flag is raised only once a catalogue is present, so a cake that gets its Parts later can
    // still be dressed. After that the method returns at once, which keeps later changes to
    // AllObjs from being overwritten by fresh moulds.
    if (dressed_ || !parts) return;
    dressed_ = true;
    AllObjs.clear();
    for (const CakeParts::Mould& mould : parts->moulds()) AllObjs.push_back(mould.fresh);
    // The pointer is taken after the list is complete, because push_back can move the moulds and
    // leave an earlier pointer dangling. If Index is out of range it is null, and each name in
    // Shows is reported.
    CupType* m = current();
    for (const std::string& part : Shows) {
        const PartId id = m ? partNamed(*m, part) : kNoPart;
        if (id == kNoPart) {
            eng::log::error("CupProperties on '" + name() + "': Shows names '" + part +
                            "', which the current mould does not have; it is left out");
            continue;
        }
        m->setOn(id, true);
    }
}

const CupProperties& CupProperties::dressed() const {
    // Dressing only fills in what the catalogue says a fresh cake is, once.
    const_cast<CupProperties*>(this)->dress();
    return *this;
}

// Without a catalogue, or with a name it does not hold, part stays kNoPart although the texture is
// still filled in; CoverRenderer tells by the part.
CakeView::Cover CupProperties::cover() const {
    CakeView::Cover out;
    out.texture = cover_;
    if (const CakeParts* parts = Parts.get(); parts && !coverRendrer.empty())
        if (auto found = parts->find(coverRendrer)) std::tie(out.mould, out.part) = *found;
    return out;
}

void CupProperties::refreshView(bool restyle) {
    const CakeParts* parts = Parts.get();
    // A template keeps its state but gets no scene objects from here; a clone syncs its own view
    // in awake.
    if (!parts || gameObject().isTemplate()) return;
    view_.sync(gameObject(), *parts, *this, cover(), restyle);
}

// --- Cover ---

void CupProperties::OnCoverChange() {
    const int selected = ShellsSelection ? ShellsSelection() : world().prefs().getInt(kShellsSelectionKey, 0);
    // Selections 0 to 4 pick the entry of the same number; anything else, such as -1 or 7, picks
    // entry 5, which is why six textures are expected.
    const std::size_t pick = selected >= 0 && selected <= 4 ? static_cast<std::size_t>(selected) : 5;
    if (pick >= CoverTextures.size()) {
        eng::log::error("CupProperties on '" + name() + "': CoverTextures has no entry " + std::to_string(pick) +
                        " (it has " + std::to_string(CoverTextures.size()) + "); the cover is left as it is");
        return;
    }
    eng::TexturePtr texture = eng::materialLibrary(world()).texture(CoverTextures[pick]);
    if (!texture) {
        eng::log::error("CupProperties on '" + name() + "': cover texture '" + CoverTextures[pick] +
                        "' (CoverTextures[" + std::to_string(pick) +
                        "]) is not in the material library; the cover is left as it is");
        return;
    }
    ChangeCover(std::move(texture));
}

void CupProperties::ChangeCover(eng::TexturePtr tex) {
    if (!Parts || coverRendrer.empty()) return;
    // The name is checked before cover_ is replaced, so a wrong one leaves the earlier cover in
    // place.
    if (!Parts->find(coverRendrer)) {
        eng::log::error("CupProperties on '" + name() + "': coverRendrer '" + coverRendrer +
                        "' names no part of the catalogue; the cover is left as it is");
        return;
    }
    // A fresh block replaces any the renderer had; the cover material stays shared.
    cover_ = std::move(tex);
    // A cover that is not in view has no renderer to update, but cover_ is already stored and goes
    // along with the next sync.
    if (eng::MeshRenderer* renderer = CoverRenderer()) {
        eng::MaterialPropertyBlock block;
        block.setTexture(eng::kMainTexProperty, cover_);
        renderer->setPropertyBlock(block);
    }
}

// --- Lifecycle ---

void CupProperties::awake() {
    dress();
    refreshView();
}

void CupProperties::start() {
    // Whatever scale the cake has at this moment becomes the rest size, replacing the reflected
    // value.
    initObjSize = transform().localScale();
    // Only the flag is cleared; a body switched on by the catalogue or by Shows stays on.
    IsBaked = false;
    if (RunHub::Instance()) OnCoverChange();
}

void CupProperties::onEnable() {
    RunHub* manager = RunHub::Instance();
    // The stored manager marks a live subscription, so enabling again without a disable in between
    // does not add a second handler.
    if (!manager || coverSubscription_.manager) return;
    // The handler holds a reference and not a bare pointer, so a shop upgrade after the cake is
    // gone does nothing.
    const eng::Ref<CupProperties> self(this);
    coverSubscription_.id = manager->OnShopUpgrade.add([self] {
        if (CupProperties* cake = self.get()) cake->OnCoverChange();
    });
    coverSubscription_.manager = manager;
}

void CupProperties::onDisable() {
    // Removal goes through the stored manager and not RunHub::Instance(), because the id means
    // something only to the hub that issued it.
    if (RunHub* manager = coverSubscription_.manager.get()) manager->OnShopUpgrade.remove(coverSubscription_.id);
    coverSubscription_.manager = nullptr;
}

// --- Reflection ---

void CupProperties::reflect(eng::Reflector& r) {
    r.field("Parts", Parts);
    r.field("Shows", Shows);
    r.field("initObjSize", initObjSize);
    r.field("startMOldType", startMOldType);
    r.field("nothaveMold", nothaveMold);
    r.field("colider", colider);
    r.field("pickableCake", pickableCake);
    r.field("JumpCurve", JumpCurve);
    r.field("CoverTextures", CoverTextures);
    r.field("coverRendrer", coverRendrer);
    // These five fields live in the CakeState base and are listed with the component's own.
    // AllObjs is not listed; dress() fills it from the catalogue.
    r.field("Index", Index);
    r.field("isFilled", isFilled);
    r.field("IsBaked", IsBaked);
    r.field("onBacteria", onBacteria);
    r.field("isCreamed", isCreamed);
    // Made at run time; reflected so that a clone of a shown cake re-points them.
    r.field("partObjects", view_.objects);
}

}  // namespace game
