#include "game/cakes/CakeRules.h"

#include <algorithm>

namespace game::cakerules {

namespace {

using T = CupType;
using Kind = Step::Kind;

constexpr std::array<Group, 3> kCreams = {&T::FilledCream1, &T::FilledCream2, &T::FilledCream3};

// The groups the chef copies from the current mould into every mould, in order.
constexpr std::array<Group, 16> kCopiedGroups = {
    &T::Cover,    &T::Baked,    &T::Filled,   &T::FilledCream1, &T::FilledCream2, &T::Toping_1,
    &T::Toping_2, &T::Toping_3, &T::Toping_4, &T::Toping_5,     &T::Toping_6,     &T::Toping_7,
    &T::Toping_8, &T::Toping_9, &T::Toping_10, &T::Toping_11,
};
// The groups whose bad parts the chef takes away.
constexpr std::array<Group, 13> kMendedGroups = {
    &T::Baked,    &T::Filled,   &T::FilledCream1, &T::FilledCream2, &T::Toping_1, &T::Toping_2, &T::Toping_3,
    &T::Toping_4, &T::Toping_5, &T::Toping_6,     &T::Toping_7,     &T::Toping_8, &T::Toping_9,
};
// The groups whose good parts a preset set clears.
constexpr std::array<Group, 24> kClearedGroups = {
    &T::Cover,    &T::Baked,    &T::Filled,    &T::FilledCream1, &T::FilledCream2,   &T::FilledCream3,
    &T::Toping_1, &T::Toping_2, &T::Toping_3,  &T::Toping_4,     &T::Toping_5,       &T::Toping_6,
    &T::Toping_7, &T::Toping_8, &T::Toping_9,  &T::Toping_10,    &T::Toping_11,      &T::Unicorn,
    &T::rainbowTopping, &T::Pumpkin, &T::Wings, &T::Oreo_1,      &T::Oreo_2,         &T::Oreo_3,
};

Step pulse(float multiplyer, float speed) { return {.kind = Kind::Pulse, .multiplyer = multiplyer, .speed = speed}; }
Step spin() { return {.kind = Kind::Spin}; }
Step slowDown() { return {.kind = Kind::SlowDown}; }
Step particleAt(PartId part) { return {.kind = Kind::Particle, .part = part}; }
Step cashLabel(ObjectType quality) { return {.kind = Kind::CashLabel, .quality = quality}; }
Step sound(Sound s, float volume) { return {.kind = Kind::Sound, .sound = s, .volume = volume}; }
Step fillRise(PartId part) { return {.kind = Kind::FillRise, .part = part}; }
Step tinted(PartId part) { return {.kind = Kind::Tint, .part = part}; }

// The body shown exists and shows. Most decorations need it.
bool bakedCheck(const CupType& m) { return m.shows(m.Baked.GetObjectByHierachy(m)); }

// --- Toppings: one row each ---

// A slot topping re-points `part` at the variant of the cream it finds (or keeps
// the slot's last target) and switches it on; a direct topping (no `part`)
// switches the variant itself on, and nothing when no cream matches; a topping
// without variants always switches `part` on.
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
using Extra = ToppingRule::Extra;

// Columns: the part shown; its variants for creams 1, 2, 3; the particle's part;
// the pulse speed; extra presentation. Chocolate chips pair cream 1 with the
// second variant and cream 2 with the first. Sprinkles on creams 1 and 3 are
// groups of their own; cream 2's is Toping_8. Indexed by Topping.
const ToppingRule kToppings[] = {
    {&T::Toping_1, {}, &T::Toping_1, 4},
    {&T::Toping_4, {&T::ChocoStick_1, &T::ChocoStick_2, &T::ChocoStick_3}, &T::Toping_4, 2},
    {&T::Toping_3, {&T::Choco_2, &T::Choco_1, &T::Choco_3}, &T::Toping_3, 2},
    {nullptr, {&T::Oreo_1, &T::Oreo_2, &T::Oreo_3}, &T::Toping_3, 2},
    {&T::Toping_2, {&T::Cherry_1, &T::Cherry_2, &T::Cherry_3}, &T::Toping_2, 2},
    {&T::Toping_5, {&T::RoundCream_1, &T::RoundCream_2, &T::RoundCream_3}, &T::Toping_5, 2, Extra::SpinSlow},
    {&T::Toping_6, {}, &T::Toping_6, 4, Extra::SpinLabelSlow},
    {&T::Toping_7, {&T::Lollipop_1, &T::Lollipop_2, &T::Lollipop_3}, &T::Toping_7, 2},
    {nullptr, {&T::Toping_10, &T::Toping_8, &T::Toping_11}, &T::Toping_8, 2},
    {&T::Toping_9, {}, &T::Toping_9, 2},
};

// --- Themed toppers: one row each, indexed by Topper ---

struct TopperRule {
    Group part;  // its good variant is shown
    bool slowsDown;
    bool hidesCream;
};
const TopperRule kToppers[] = {
    {&T::rainbowTopping, false, false},
    {&T::Unicorn, true, false},
    {&T::Wings, true, false},
    {&T::Pumpkin, true, true},
};

void hideShownCreams(CupType& m) {
    for (Group cream : kCreams) m.setOn((m.*cream).GetObjectByHierachy(m), false);
}

// --- The chef's steps and the preset sets' clearing ---

// For every mould (the current one included, in its turn) and every copied
// group: when both moulds have a shown variant, mould i's variant of `objType`
// is switched exactly as the current mould's shown variant is. What the current
// mould shows stays shown, so the moulds after it copy the same set as those
// before it.
void FixInAllCakes(CakeState& cake, ObjectType objType) {
    const CupType& m = *cake.current();
    for (CupType& mould : cake.AllObjs) {
        for (Group group : kCopiedGroups) {
            const PartId from = (m.*group).GetObjectByHierachy(m);
            const CupItems& to = mould.*group;
            if (from == kNoPart || to.GetObjectByHierachy(mould) == kNoPart) continue;
            mould.setOn(to.GetObj(objType), m.isOn(from));
        }
    }
}

void DisableBadItems(CupType& m) {
    for (Group group : kMendedGroups) m.setOn((m.*group).Bad, false);
    // The sprinkles of creams 1 and 3 go as a whole: their good parts.
    m.setOn(m.Toping_10.Good, false);
    m.setOn(m.Toping_11.Good, false);
    m.setOn(m.bacteria, false);
}

void EnableToppings(CupType& m) {
    m.setOn(m.Toping_4.Good, true);  // the chocolate stick slot, wherever it points
    m.setOn(m.Baked.Good, true);
}

void DisableGoodItems(CupType& m) {
    for (Group group : kClearedGroups) m.setOn((m.*group).Good, false);
    for (PartId rainbow : m.rainbowColor) m.setOn(rainbow, false);
}

// A preset set starts from a good wrapper and a good body, everything else gone.
CupType* clearedForASet(CakeState& cake) {
    CupType* m = cake.current();
    if (!m) return nullptr;
    DisableGoodItems(*m);
    DisableBadItems(*m);
    m->setOn(m->Cover.Good, true);
    m->setOn(m->Baked.Good, true);
    return m;
}

}  // namespace

bool IsBadCake(const CakeState& cake) {
    const CupType* m = cake.current();
    if (!m) return true;  // no mould, no good body
    if (m->shows(m->Baked.Bad)) return true;  // burnt
    if (m->isOn(m->bacteria)) return true;
    if (m->isOn(m->Toping_2.Bad)) return true;  // the cherry slot's current variant
    if (m->isOn(m->Toping_8.Bad)) return true;
    if (!m->isOn(m->Baked.Good)) return true;  // never baked
    return m->isOn(m->FilledCream1.Bad);
}

Steps Fill(CakeState& cake, ObjectType objType) {
    CupType* m = cake.current();
    if (!m) return {};
    const PartId filling = m->Filled.GetObj(objType);
    if (filling == kNoPart || m->isOn(filling) || m->isOn(m->Baked.GetObjectByHierachy(*m))) return {};

    m->setOn(filling, true);
    // The other variant goes; a group without a bad one answered its good part for
    // both qualities, and that part must stay.
    const PartId other = objType == ObjectType::Bad ? m->Filled.Good : m->Filled.Bad;
    if (other != filling) m->setOn(other, false);
    cake.isFilled = true;
    return {fillRise(filling), particleAt(filling), pulse(0.5f, 2), cashLabel(objType), sound(Sound::liquid, 1)};
}

Steps Bake(CakeState& cake, ObjectType objType) {
    CupType* m = cake.current();
    if (!m || !cake.isFilled || m->isOn(m->Baked.Bad)) return {};  // a burnt cake stays burnt

    // A spoiled filling baked turns into germs.
    if (m->isOn(m->Filled.Bad)) m->setOn(m->bacteria, true);
    m->setOn(m->Filled.GetObjectByHierachy(*m), false);

    Steps steps;
    const bool firstBake = !cake.IsBaked;
    if (objType == ObjectType::Bad) {
        m->setOn(m->bacteria, false);
        m->setOn(m->Baked.Bad, true);
        m->setOn(m->Baked.Good, false);
        if (firstBake) steps.push_back(sound(Sound::PickBadObj, 1));
    } else {
        m->setOn(m->Baked.Good, true);
        m->setOn(m->Baked.Bad, false);
        if (firstBake) steps.insert(steps.end(), {spin(), slowDown(), sound(Sound::liquid, 0.5f)});
    }
    steps.push_back(particleAt(m->Baked.GetObj(objType)));
    steps.push_back(pulse(1, 2));
    if (firstBake) steps.push_back(cashLabel(objType));
    cake.IsBaked = true;
    return steps;
}

Steps AddTopping(CakeState& cake, Topping topping, ObjectType objType) {
    const ToppingRule& rule = kToppings[static_cast<int>(topping)];
    CupType* m = cake.current();
    if (!m || !bakedCheck(*m) || !cake.isCreamed) return {};

    // The cream is looked up in the topping's own quality: a good topping on a bad
    // cream finds none.
    std::size_t cream = kCreams.size();
    for (std::size_t i = 0; i < kCreams.size() && cream == kCreams.size(); ++i)
        if (m->isOn((m->*kCreams[i]).GetObj(objType))) cream = i;
    const bool creamFound = cream < kCreams.size();

    if (!rule.part) {
        if (creamFound) m->setOn((m->*rule.byCream[cream]).GetObj(objType), true);
    } else {
        if (rule.byCream[0] && creamFound) m->*rule.part = m->*rule.byCream[cream];
        m->setOn((m->*rule.part).GetObj(objType), true);
    }

    Steps steps{pulse(0.5f, rule.pulseSpeed)};
    if (rule.extra != Extra::None) steps.push_back(spin());
    if (rule.extra == Extra::SpinSlow) steps.push_back(slowDown());
    steps.push_back(cashLabel(objType));
    if (rule.extra == Extra::SpinLabelSlow) steps.push_back(slowDown());
    steps.push_back(particleAt((m->*rule.particleAt).GetObj(objType)));
    if (objType == ObjectType::Good)
        steps.insert(steps.end(), {spin(), slowDown(), sound(Sound::machinePick, 1)});
    else
        steps.push_back(sound(Sound::PickBadObj, 1));
    return steps;
}

Steps AddTopper(CakeState& cake, Topper topper) {
    const TopperRule& rule = kToppers[static_cast<int>(topper)];
    CupType* m = cake.current();
    if (!m || !bakedCheck(*m)) return {};
    if (rule.hidesCream) hideShownCreams(*m);
    const PartId part = (m->*rule.part).Good;
    m->setOn(part, true);

    Steps steps;
    if (rule.slowsDown) steps.push_back(slowDown());
    steps.insert(steps.end(),
                 {pulse(0.5f, 2), cashLabel(ObjectType::Good), particleAt(part), sound(Sound::machinePick, 1)});
    return steps;
}

Steps ChangeColor(CakeState& cake, const eng::Color& clr, ObjectType objType, CupColorLayer layer,
                  bool canGenerateIncome) {
    CupType* m = cake.current();
    if (!m || !bakedCheck(*m)) return {};

    // Every good cream goes, on any layer; the bad creams of layers two and three stay.
    m->setOn(m->FilledCream1.Good, false);
    m->setOn(m->FilledCream2.Good, false);
    m->setOn(m->FilledCream3.Good, false);
    m->setOn(m->FilledCream1.Bad, false);
    for (std::size_t i = 0; i < 2 && i < m->rainbowColor.size(); ++i) m->setOn(m->rainbowColor[i], false);

    const std::size_t layerIndex = std::min<std::size_t>(static_cast<std::size_t>(layer), kCreams.size() - 1);
    const PartId cream = (m->*kCreams[layerIndex]).GetObj(objType);
    m->setOn(cream, true);
    cake.isCreamed = true;
    m->paint(cream, clr, false);

    Steps steps{tinted(cream), pulse(0.5f, 4), spin(), slowDown()};
    if (canGenerateIncome) steps.push_back(cashLabel(objType));
    steps.push_back(particleAt(m->FilledCream1.GetObj(objType)));
    steps.push_back(sound(Sound::liquid, 1));
    return steps;
}

Steps ChangeBreadColor(CakeState& cake, const eng::Color& clr, ObjectType objType, bool canGenerateIncome) {
    CupType* m = cake.current();
    if (!m || !bakedCheck(*m)) return {};
    // The body of the gate's quality is tinted, even when the other one is showing;
    // its texture is hidden so the plain colour shows.
    const PartId body = m->Baked.GetObj(objType);
    m->paint(body, clr, true);

    Steps steps{tinted(body), pulse(0.5f, 4), spin(), slowDown()};
    if (canGenerateIncome) steps.push_back(cashLabel(objType));
    steps.push_back(sound(Sound::liquid, 1));
    return steps;
}

Steps RainbowColor(CakeState& cake, ObjectType objType, int pick, std::string& problem) {
    CupType* m = cake.current();
    if (!m) return {};
    m->setOn(m->Baked.Bad, false);
    m->setOn(m->Baked.Good, true);
    hideShownCreams(*m);
    if (pick >= 0 && static_cast<std::size_t>(pick) < m->rainbowColor.size()) {
        m->setOn(m->rainbowColor[static_cast<std::size_t>(pick)], true);
    } else {
        problem = "mould '" + m->Name + "' has no rainbowColor[" + std::to_string(pick) + "] (it has " +
                  std::to_string(m->rainbowColor.size()) + "); no rainbow cream shown";
    }
    cake.isCreamed = true;
    // No cash label: the machine pays nothing per cake.
    return {pulse(0.5f, 2), particleAt(m->FilledCream1.GetObj(objType)), sound(Sound::liquid, 1)};
}

Steps Chef(CakeState& cake) {
    CupType* m = cake.current();
    if (!cake.isFilled || !m) return {};
    FixInAllCakes(cake, ObjectType::Good);
    DisableBadItems(*m);
    EnableToppings(*m);
    return {pulse(1, 2), sound(Sound::machinePick, 1)};
}

Steps CakeSetOne(CakeState& cake) {
    CupType* m = clearedForASet(cake);
    if (!m) return {};
    if (!m->rainbowColor.empty()) m->setOn(m->rainbowColor[0], true);
    m->setOn(m->rainbowTopping.Good, true);
    return {};
}

Steps CakeSetTwo(CakeState& cake) {
    CupType* m = clearedForASet(cake);
    if (!m) return {};
    m->setOn(m->Unicorn.Good, true);
    m->setOn(m->Toping_1.Good, true);
    m->setOn(m->Toping_8.Good, true);
    // The set's lilac cream is nearly transparent: its alpha is 1 of 255.
    const eng::Color lilac{211.0f / 255, 144.0f / 255, 222.0f / 255, 1.0f / 255};
    return ChangeColor(cake, lilac, ObjectType::Good, CupColorLayer::first, false);
}

void ChangeMold(CakeState& cake, ObjectType objType) {
    if (!cake.current()) return;
    for (CupType& mould : cake.AllObjs) {
        // Hidden first, so the cover it shows reads as the good one.
        mould.shown = false;
        mould.setOn(mould.Cover.GetObjectByHierachy(mould), false);
        mould.setOn(mould.Cover.GetObj(objType), false);
    }
    CupType& shownMould = *cake.current();
    shownMould.shown = true;
    shownMould.setOn(shownMould.Cover.GetObj(objType), true);
}

}  // namespace game::cakerules
