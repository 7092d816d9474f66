#include "game/cakes/CupProperties.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/cakes/Pickable_Cup.h"
#include "game/ending/CashAnim.h"
#include "game/ending/CoinsGenerator.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

using CupType = CupProperties::CupType;
using Group = CupItems CupType::*;

// "Active" is the part's own switch; "shown" also needs every parent switched on.
bool isOn(const eng::GameObject* part) { return part && part->activeSelf(); }
bool isOn(const eng::Ref<eng::GameObject>& part) { return isOn(part.get()); }
bool shown(const eng::GameObject* part) { return part && part->activeInHierarchy(); }
void setOn(eng::GameObject* part, bool on) {
    if (part) part->setActive(on);
}
void setOn(const eng::Ref<eng::GameObject>& part, bool on) { setOn(part.get(), on); }

void playSound(SoundType type, float volume) {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayOnShot(type, volume);
}

PlayerMovement* runner() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->Player.get() : nullptr;
}

// The groups the chef copies from the current mould into every mould, in order.
constexpr std::array<Group, 16> kCopiedGroups = {
    &CupType::Cover,    &CupType::Baked,    &CupType::Filled,   &CupType::FilledCream1, &CupType::FilledCream2,
    &CupType::Toping_1, &CupType::Toping_2, &CupType::Toping_3, &CupType::Toping_4,     &CupType::Toping_5,
    &CupType::Toping_6, &CupType::Toping_7, &CupType::Toping_8, &CupType::Toping_9,     &CupType::Toping_10,
    &CupType::Toping_11,
};

constexpr std::array<Group, 3> kCreams = {&CupType::FilledCream1, &CupType::FilledCream2, &CupType::FilledCream3};

}  // namespace

// --- Toppings ---

// One row of the toppings table. A slot topping re-points `part` at the variant
// of the cream it finds (or keeps the slot's last target) and shows it; a direct
// topping (no `part`) shows the variant itself, and nothing when no cream
// matches; a topping without variants always shows `part`.
struct ToppingRule {
    enum class Extra {
        None,
        SpinSlow,       // spin and slow-down right after the pulse, for both qualities
        SpinLabelSlow,  // spin after the pulse and slow-down after the cash label, for both
    };
    Group part;
    std::array<Group, 3> byCream;  // variants for creams 1, 2, 3; none: no choice
    Group particleAt;
    float pulseSpeed;
    Extra extra = Extra::None;
};

namespace {
using Extra = ToppingRule::Extra;
using T = CupType;
// Columns: the part shown; its variants for creams 1, 2, 3; the particle's part;
// the pulse speed; extra presentation. Chocolate chips pair cream 1 with the
// second variant and cream 2 with the first. Sprinkles on creams 1 and 3 are
// groups of their own; cream 2's is Toping_8.
const ToppingRule kBuntie{&T::Toping_1, {}, &T::Toping_1, 4};
const ToppingRule kChocoStick{&T::Toping_4, {&T::ChocoStick_1, &T::ChocoStick_2, &T::ChocoStick_3}, &T::Toping_4, 2};
const ToppingRule kChocoChips{&T::Toping_3, {&T::Choco_2, &T::Choco_1, &T::Choco_3}, &T::Toping_3, 2};
const ToppingRule kOreos{nullptr, {&T::Oreo_1, &T::Oreo_2, &T::Oreo_3}, &T::Toping_3, 2};
const ToppingRule kCherry{&T::Toping_2, {&T::Cherry_1, &T::Cherry_2, &T::Cherry_3}, &T::Toping_2, 2};
const ToppingRule kRound{&T::Toping_5, {&T::RoundCream_1, &T::RoundCream_2, &T::RoundCream_3}, &T::Toping_5, 2,
                         Extra::SpinSlow};
const ToppingRule kStar{&T::Toping_6, {}, &T::Toping_6, 4, Extra::SpinLabelSlow};
const ToppingRule kLollipop{&T::Toping_7, {&T::Lollipop_1, &T::Lollipop_2, &T::Lollipop_3}, &T::Toping_7, 2};
const ToppingRule kSprinkle{nullptr, {&T::Toping_10, &T::Toping_8, &T::Toping_11}, &T::Toping_8, 2};
const ToppingRule kStrawberry{&T::Toping_9, {}, &T::Toping_9, 2};
}  // namespace

void CupProperties::applyTopping(const ToppingRule& rule, ObjectType objType, int amount) {
    CupType* m = currentMould();
    if (!m || !bakedCheck(*m) || !isCreamed) return;

    // The cream is looked up in the topping's own quality: a good topping on a bad
    // cream finds none.
    std::size_t cream = kCreams.size();
    for (std::size_t i = 0; i < kCreams.size() && cream == kCreams.size(); ++i)
        if (isOn((m->*kCreams[i]).GetObj(objType))) cream = i;
    const bool creamFound = cream < kCreams.size();

    if (!rule.part) {
        if (creamFound) setOn((m->*rule.byCream[cream]).GetObj(objType), true);
    } else {
        if (rule.byCream[0] && creamFound) m->*rule.part = m->*rule.byCream[cream];
        setOn((m->*rule.part).GetObj(objType), true);
    }

    pulse(0.5f, rule.pulseSpeed);
    if (rule.extra != Extra::None) spin();
    if (rule.extra == Extra::SpinSlow) slowDown();
    cashLabel(amount, objType);
    if (rule.extra == Extra::SpinLabelSlow) slowDown();
    machineParticleAt((m->*rule.particleAt).GetObj(objType));

    if (objType == ObjectType::Good) {
        spin();
        slowDown();
        playSound(SoundType::machinePick, 1);
    } else {
        playSound(SoundType::PickBadObj, 1);
    }
}

void CupProperties::Buntie(ObjectType objType, int amount) { applyTopping(kBuntie, objType, amount); }
void CupProperties::ChocoStick(ObjectType objType, int amount) { applyTopping(kChocoStick, objType, amount); }
void CupProperties::ChocoChips(ObjectType objType, int amount) { applyTopping(kChocoChips, objType, amount); }
void CupProperties::Oreos(ObjectType objType, int amount) { applyTopping(kOreos, objType, amount); }
void CupProperties::Cherry(ObjectType objType, int amount) { applyTopping(kCherry, objType, amount); }
void CupProperties::RoundTopping(ObjectType objType, int amount) { applyTopping(kRound, objType, amount); }
void CupProperties::Star(ObjectType objType, int amount) { applyTopping(kStar, objType, amount); }
void CupProperties::Lollipop(ObjectType objType, int amount) { applyTopping(kLollipop, objType, amount); }
void CupProperties::Sprinkle(ObjectType objType, int amount) { applyTopping(kSprinkle, objType, amount); }
void CupProperties::Strawberry(ObjectType objType, int amount) { applyTopping(kStrawberry, objType, amount); }

// --- Themed toppers ---

void CupProperties::themedTopper(CupItems CupType::*topper, bool slowsDown, bool hidesCream, int amount) {
    CupType* m = currentMould();
    if (!m || !bakedCheck(*m)) return;
    if (hidesCream)
        for (Group cream : kCreams) setOn((m->*cream).GetObjectByHierachy(), false);
    if (slowsDown) slowDown();
    eng::GameObject* part = (m->*topper).Good.get();
    setOn(part, true);
    pulse(0.5f, 2);
    cashLabel(amount, ObjectType::Good);
    machineParticleAt(part);
    playSound(SoundType::machinePick, 1);
}

void CupProperties::RainbowTopping(int amount) { themedTopper(&CupType::rainbowTopping, false, false, amount); }
void CupProperties::Unicorn(int amount) { themedTopper(&CupType::Unicorn, true, false, amount); }
void CupProperties::Wings(int amount) { themedTopper(&CupType::Wings, true, false, amount); }
void CupProperties::Pumpkin(int amount) { themedTopper(&CupType::Pumpkin, true, true, amount); }

// --- Fill and bake ---

void CupProperties::Fill(ObjectType objType, int amount) {
    CupType* m = currentMould();
    if (!m) return;
    eng::GameObject* filling = m->Filled.GetObj(objType);
    if (!filling || isOn(filling) || isOn(m->Baked.GetObjectByHierachy())) return;

    setOn(filling, true);
    // The other variant goes; a group without a bad one answered its good part for
    // both qualities, and that part must stay.
    eng::GameObject* other = (objType == ObjectType::Bad ? m->Filled.Good : m->Filled.Bad).get();
    if (other != filling) setOn(other, false);

    filling->transform().setLocalScale({1, 0, 1});
    eng::tween::scaleY(filling->transform(), 1, kFillRiseSeconds);

    machineParticleAt(filling);
    pulse(0.5f, 2);
    cashLabel(amount, objType);
    playSound(SoundType::liquid, 1);
    isFilled = true;
}

void CupProperties::Bake(ObjectType objType, int amount) {
    CupType* m = currentMould();
    if (!m || !isFilled || isOn(m->Baked.Bad)) return;  // a burnt cake stays burnt

    // A spoiled filling baked turns into germs.
    if (isOn(m->Filled.Bad)) setOn(m->bacteria, true);
    setOn(m->Filled.GetObjectByHierachy(), false);

    const bool firstBake = !IsBaked;
    if (objType == ObjectType::Bad) {
        setOn(m->bacteria, false);
        setOn(m->Baked.Bad, true);
        setOn(m->Baked.Good, false);
        if (firstBake) playSound(SoundType::PickBadObj, 1);
    } else {
        setOn(m->Baked.Good, true);
        setOn(m->Baked.Bad, false);
        if (firstBake) {
            spin();
            slowDown();
            playSound(SoundType::liquid, 0.5f);
        }
    }
    machineParticleAt(m->Baked.GetObj(objType));
    pulse(1, 2);
    if (firstBake) cashLabel(amount, objType);
    IsBaked = true;
}

// --- Cream and body colour ---

void CupProperties::tint(eng::GameObject* part, const eng::Color& clr, bool hideTexture, const char* what) {
    if (!part) return;
    eng::MeshRenderer* renderer = part->getComponent<eng::MeshRenderer>();
    if (!renderer) {
        eng::log::error("CupProperties on '" + name() + "': the " + what + " part '" + part->name +
                        "' has no MeshRenderer; its colour is left as it was");
        return;
    }
    // A fresh block over the shared material: every cake keeps sharing it.
    eng::MaterialPropertyBlock block;
    block.setColor(eng::kColorProperty, clr);
    if (hideTexture) block.setTexture(eng::kMainTexProperty, nullptr);
    renderer->setPropertyBlock(block);
}

void CupProperties::changeColor(const eng::Color& clr, ObjectType objType, CupColorLayer layer, int amount,
                                bool canGenerateIncome) {
    CupType* m = currentMould();
    if (!m || !bakedCheck(*m)) return;

    // Every good cream goes, on any layer; the bad creams of layers two and three stay.
    setOn(m->FilledCream1.Good, false);
    setOn(m->FilledCream2.Good, false);
    setOn(m->FilledCream3.Good, false);
    setOn(m->FilledCream1.Bad, false);
    for (std::size_t i = 0; i < 2 && i < m->rainbowColor.size(); ++i) setOn(m->rainbowColor[i], false);

    const std::size_t layerIndex = std::min<std::size_t>(static_cast<std::size_t>(layer), kCreams.size() - 1);
    eng::GameObject* cream = (m->*kCreams[layerIndex]).GetObj(objType);
    setOn(cream, true);
    isCreamed = true;
    tint(cream, clr, false, "cream");

    pulse(0.5f, 4);
    spin();
    slowDown();
    if (canGenerateIncome) cashLabel(amount, objType);
    machineParticleAt(m->FilledCream1.GetObj(objType));
    playSound(SoundType::liquid, 1);
}

void CupProperties::changeBreadColor(const eng::Color& clr, ObjectType objType, int amount, bool canGenerateIncome) {
    CupType* m = currentMould();
    if (!m || !bakedCheck(*m)) return;

    // The body of the gate's quality is tinted, even when the other one is showing;
    // its texture is hidden so the plain colour shows.
    tint(m->Baked.GetObj(objType), clr, true, "body");

    pulse(0.5f, 4);
    spin();
    slowDown();
    if (canGenerateIncome) cashLabel(amount, objType);
    playSound(SoundType::liquid, 1);
}

void CupProperties::RainbowColor(ObjectType objType, int amount) {
    (void)amount;  // the rainbow cream shows no cash label
    CupType* m = currentMould();
    if (!m) return;

    setOn(m->Baked.Bad, false);
    setOn(m->Baked.Good, true);
    for (Group cream : kCreams) setOn((m->*cream).GetObjectByHierachy(), false);

    const int pick = world().random().range(0, 2);
    if (static_cast<std::size_t>(pick) < m->rainbowColor.size()) {
        setOn(m->rainbowColor[static_cast<std::size_t>(pick)], true);
    } else {
        eng::log::error("CupProperties on '" + name() + "': mould '" + m->Name + "' has no rainbowColor[" +
                        std::to_string(pick) + "] (it has " + std::to_string(m->rainbowColor.size()) +
                        "); no rainbow cream shown");
    }
    isCreamed = true;

    pulse(0.5f, 2);
    machineParticleAt(m->FilledCream1.GetObj(objType));
    playSound(SoundType::liquid, 1);
}

// --- Repair and the preset sets ---

void CupProperties::Chef(int amount) {
    (void)amount;  // the repair shows no cash label of its own
    if (!isFilled || !currentMould()) return;
    FixInAllCakes(ObjectType::Good);
    DisableBadItems();
    EnableToppings();
    pulse(1, 2);
    playSound(SoundType::machinePick, 1);
}

void CupProperties::FixInAllCakes(ObjectType objType) {
    const CupType* m = currentMould();
    if (!m) return;
    // The current mould is among those written; what it shows stays shown, so the
    // moulds after it copy the same set as those before it.
    for (CupType& mould : AllObjs) {
        for (Group group : kCopiedGroups) {
            const eng::GameObject* from = (m->*group).GetObjectByHierachy();
            CupItems& to = mould.*group;
            if (!from || !to.GetObjectByHierachy()) continue;
            setOn(to.GetObj(objType), isOn(from));
        }
    }
}

void CupProperties::DisableBadItems() {
    CupType* m = currentMould();
    if (!m) return;
    for (Group group : {&CupType::Baked, &CupType::Filled, &CupType::FilledCream1, &CupType::FilledCream2,
                        &CupType::Toping_1, &CupType::Toping_2, &CupType::Toping_3, &CupType::Toping_4,
                        &CupType::Toping_5, &CupType::Toping_6, &CupType::Toping_7, &CupType::Toping_8,
                        &CupType::Toping_9})
        setOn((m->*group).Bad, false);
    // The sprinkles of creams 1 and 3 go as a whole: their good parts.
    setOn(m->Toping_10.Good, false);
    setOn(m->Toping_11.Good, false);
    setOn(m->bacteria, false);
}

void CupProperties::EnableToppings() {
    CupType* m = currentMould();
    if (!m) return;
    setOn(m->Toping_4.Good, true);  // the chocolate stick slot, wherever it points
    setOn(m->Baked.Good, true);
}

void CupProperties::DisableGoodItems() {
    CupType* m = currentMould();
    if (!m) return;
    for (Group group :
         {&CupType::Cover, &CupType::Baked, &CupType::Filled, &CupType::FilledCream1, &CupType::FilledCream2,
          &CupType::FilledCream3, &CupType::Toping_1, &CupType::Toping_2, &CupType::Toping_3, &CupType::Toping_4,
          &CupType::Toping_5, &CupType::Toping_6, &CupType::Toping_7, &CupType::Toping_8, &CupType::Toping_9,
          &CupType::Toping_10, &CupType::Toping_11, &CupType::Unicorn, &CupType::rainbowTopping, &CupType::Pumpkin,
          &CupType::Wings, &CupType::Oreo_1, &CupType::Oreo_2, &CupType::Oreo_3})
        setOn((m->*group).Good, false);
    for (const eng::Ref<eng::GameObject>& rainbow : m->rainbowColor) setOn(rainbow, false);
}

void CupProperties::CakeSetOne() {
    CupType* m = currentMould();
    if (!m) return;
    DisableGoodItems();
    DisableBadItems();
    setOn(m->Cover.Good, true);
    setOn(m->Baked.Good, true);
    if (!m->rainbowColor.empty()) setOn(m->rainbowColor[0], true);
    setOn(m->rainbowTopping.Good, true);
}

void CupProperties::CakeSetTwo() {
    CupType* m = currentMould();
    if (!m) return;
    DisableGoodItems();
    DisableBadItems();
    setOn(m->Cover.Good, true);
    setOn(m->Baked.Good, true);
    setOn(m->Unicorn.Good, true);
    setOn(m->Toping_1.Good, true);
    setOn(m->Toping_8.Good, true);
    // The set's lilac cream is nearly transparent: its alpha is 1 of 255.
    const eng::Color lilac{211.0f / 255, 144.0f / 255, 222.0f / 255, 1.0f / 255};
    changeColor(lilac, ObjectType::Good, CupColorLayer::first, 0, false);
}

// --- Sale ---

void CupProperties::Sell(int amount, eng::Transform* desireTransform) {
    ObjectType quality = ObjectType::Good;
    if (IsBadCake()) {
        // The stored balance stops at zero; the run's counter does not.
        GameData::SetCoins(GameData::Coins() - amount);
        GameData::Temp_Coins -= amount;
        quality = ObjectType::Bad;
    } else {
        GameData::SetCoins(GameData::Coins() + amount);
        GameData::Temp_Coins += amount;
        if (GameManager* manager = GameManager::Instance())
            if (CoinsGenerator* counter = manager->CashOnCanvas.get()) counter->Generate(nullptr, 1);
    }
    cashLabel(amount, quality);
    if (desireTransform)
        if (eng::Transform* from = desireTransform->parent()) transform().setPosition(from->position());
    playSound(SoundType::machinePick, 1);
    if (desireTransform) startRoutine(MoveToPoint(desireTransform->position(), nullptr, false));
}

eng::Routine CupProperties::MoveToPoint(eng::Vec3 desirePos, std::function<void()> CallBack, bool canRotate) {
    (void)canRotate;  // the cake keeps its rotation
    const eng::Ref<CupProperties> self(this);
    const eng::Vec3 start = transform().position();
    const float distance = glm::length(start - desirePos);
    float t = 0;
    while (self) {
        if (t >= 1) {
            if (CallBack) CallBack();
            co_return;
        }
        // 6 units per second along the line; no distance to go means there at once.
        t += distance > 0 ? self->time().deltaTime / distance * kMoveSpeed : std::numeric_limits<float>::infinity();
        self->transform().setPosition(start + (desirePos - start) * std::clamp(t, 0.0f, 1.0f));
        co_await eng::nextFrame();
    }
}

// --- The pulse and the shared presentation ---

eng::Routine CupProperties::Scale(eng::Ref<eng::Transform> obj, float Multiplyer, float delay, float speed) {
    // The stack runs its cakes' pulses on itself: this cake may go while it runs.
    const eng::Ref<CupProperties> self(this);
    float t = 0;
    if (delay != 0) co_await eng::seconds(delay);
    else co_await eng::nextFrame();
    while (self && obj && t < 1) {
        t += self->time().deltaTime * speed;
        const PlayerMovement* player = runner();
        const float c = player ? player->AnimBehavior.evaluate(t) : 0.0f;
        obj->setLocalScale(self->initObjSize + eng::Vec3(Multiplyer * c));
        co_await eng::nextFrame();
    }
}

void CupProperties::pulse(float multiplyer, float speed) {
    startRoutine(Scale(eng::Ref<eng::Transform>(transform()), multiplyer, 0, speed));
}

void CupProperties::spin() {
    eng::tween::rotate(transform(), {0, -360, 0}, kSpinSeconds, eng::RotateMode::FastBeyond360);
}

void CupProperties::slowDown() {
    if (PlayerMovement* player = runner()) player->SlowTimer = kSlowDownSeconds;
}

void CupProperties::machineParticleAt(const eng::GameObject* part) {
    if (!part) return;
    if (ParticleManager* particles = ParticleManager::Instance.get())
        particles->spawnParticles(ParticleType::PickMachine, part->transform().position(), eng::Vec3(0), nullptr);
}

void CupProperties::cashLabel(int amount, ObjectType quality) {
    if (CashAnim* cash = CashAnim::Instance()) cash->Generate(&transform(), amount, static_cast<int>(quality));
}

// --- Model ---

CupProperties::CupType* CupProperties::currentMould() {
    return const_cast<CupType*>(static_cast<const CupProperties*>(this)->currentMould());
}

const CupProperties::CupType* CupProperties::currentMould() const {
    const auto index = static_cast<std::size_t>(Index);
    if (Index >= 0 && index < AllObjs.size()) return &AllObjs[index];
    eng::log::error("CupProperties on '" + name() + "': Index " + std::to_string(Index) + " is outside AllObjs (" +
                    std::to_string(AllObjs.size()) + " moulds); the cake is left as it is");
    return nullptr;
}

bool CupProperties::bakedCheck(const CupType& mould) const { return shown(mould.Baked.GetObjectByHierachy()); }

bool CupProperties::IsBadCake() const {
    const CupType* m = currentMould();
    if (!m) return true;  // no mould, no good body
    if (shown(m->Baked.Bad.get())) return true;  // burnt
    if (isOn(m->bacteria.get())) return true;
    if (isOn(m->Toping_2.Bad.get())) return true;  // the cherry slot's current variant
    if (isOn(m->Toping_8.Bad.get())) return true;
    if (!isOn(m->Baked.Good.get())) return true;  // never baked
    return isOn(m->FilledCream1.Bad.get());
}

void CupProperties::ChangeMold(ObjectType objType) {
    if (!currentMould()) return;
    for (CupType& mould : AllObjs) {
        setOn(mould.Parent, false);
        setOn(mould.Cover.GetObjectByHierachy(), false);
        setOn(mould.Cover.GetObj(objType), false);
    }
    CupType& shownMould = AllObjs[static_cast<std::size_t>(Index)];
    setOn(shownMould.Parent, true);
    setOn(shownMould.Cover.GetObj(objType), true);
}

void CupProperties::ChangeMold(int id, ObjectType objType) {
    if (id < 0 || static_cast<std::size_t>(id) >= AllObjs.size()) {
        eng::log::error("CupProperties on '" + name() + "': ChangeMold(" + std::to_string(id) +
                        ") names no mould (AllObjs has " + std::to_string(AllObjs.size()) +
                        "); the cake keeps mould " + std::to_string(Index));
        return;
    }
    Index = id;
    ChangeMold(objType);
}

// --- Cover ---

void CupProperties::OnCoverChange() {
    const int selected = ShellsSelection ? ShellsSelection() : world().prefs().getInt(kShellsSelectionKey, 0);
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
    if (!coverRendrer) return;
    // A fresh block replaces any the renderer had; the cover material stays shared.
    eng::MaterialPropertyBlock block;
    block.setTexture(eng::kMainTexProperty, std::move(tex));
    coverRendrer->setPropertyBlock(block);
}

// --- Lifecycle ---

void CupProperties::start() {
    initObjSize = transform().localScale();
    IsBaked = false;
    if (GameManager::Instance()) OnCoverChange();
}

void CupProperties::onEnable() {
    GameManager* manager = GameManager::Instance();
    if (!manager || coverSubscription_.manager) return;
    const eng::Ref<CupProperties> self(this);
    coverSubscription_.id = manager->OnShopUpgrade.add([self] {
        if (CupProperties* cake = self.get()) cake->OnCoverChange();
    });
    coverSubscription_.manager = manager;
}

void CupProperties::onDisable() {
    if (GameManager* manager = coverSubscription_.manager.get()) manager->OnShopUpgrade.remove(coverSubscription_.id);
    coverSubscription_.manager = nullptr;
}

// --- Reflection ---

void CupProperties::CupType::reflect(eng::Reflector& r) {
    r.field("Name", Name);
    r.field("Cover", Cover);
    r.field("Baked", Baked);
    r.field("Filled", Filled);
    r.field("FilledCream1", FilledCream1);
    r.field("FilledCream2", FilledCream2);
    r.field("FilledCream3", FilledCream3);
    r.field("Toping_1", Toping_1);
    r.field("Toping_2", Toping_2);
    r.field("Toping_3", Toping_3);
    r.field("Toping_4", Toping_4);
    r.field("Toping_5", Toping_5);
    r.field("Toping_6", Toping_6);
    r.field("Toping_7", Toping_7);
    r.field("Toping_8", Toping_8);
    r.field("Toping_9", Toping_9);
    r.field("Toping_10", Toping_10);
    r.field("Toping_11", Toping_11);
    r.field("rainbowTopping", rainbowTopping);
    r.field("Unicorn", Unicorn);
    r.field("Pumpkin", Pumpkin);
    r.field("Wings", Wings);
    r.field("Choco_1", Choco_1);
    r.field("Choco_2", Choco_2);
    r.field("Choco_3", Choco_3);
    r.field("Oreo_1", Oreo_1);
    r.field("Oreo_2", Oreo_2);
    r.field("Oreo_3", Oreo_3);
    r.field("Cherry_1", Cherry_1);
    r.field("Cherry_2", Cherry_2);
    r.field("Cherry_3", Cherry_3);
    r.field("RoundCream_1", RoundCream_1);
    r.field("RoundCream_2", RoundCream_2);
    r.field("RoundCream_3", RoundCream_3);
    r.field("Lollipop_1", Lollipop_1);
    r.field("Lollipop_2", Lollipop_2);
    r.field("Lollipop_3", Lollipop_3);
    r.field("ChocoStick_1", ChocoStick_1);
    r.field("ChocoStick_2", ChocoStick_2);
    r.field("ChocoStick_3", ChocoStick_3);
    r.field("Parent", Parent);
    r.field("bacteria", bacteria);
    r.field("rainbowColor", rainbowColor);
}

void CupProperties::reflect(eng::Reflector& r) {
    r.field("AllObjs", AllObjs);
    r.field("initObjSize", initObjSize);
    r.field("startMOldType", startMOldType);
    r.field("nothaveMold", nothaveMold);
    r.field("colider", colider);
    r.field("pickableCake", pickableCake);
    r.field("JumpCurve", JumpCurve);
    r.field("CoverTextures", CoverTextures);
    r.field("coverRendrer", coverRendrer);
    r.field("Index", Index);
    r.field("isFilled", isFilled);
    r.field("IsBaked", IsBaked);
    r.field("onBacteria", onBacteria);
    r.field("isCreamed", isCreamed);
}

}  // namespace game
