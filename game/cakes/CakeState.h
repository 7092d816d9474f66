#pragma once
// A cake as data: for each mould, which of its parts are switched on, what each
// part group points at, and the colours painted on its parts; plus the current
// mould and the flags the gates raise. No scene objects: the decoration rules
// (CakeRules.h) change this record, and the cake's view (CakeView) shows it.
//
// A part "is on" when its own switch is on; it "shows" when, besides, its mould
// is the one on show. The five slot groups (Toping_2, _3, _4, _5, _7) are
// re-pointed by the toppings at the per-cream variant they chose: a slot then
// reads and switches that variant's parts.
#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "game/cakes/CupItems.h"

namespace game {

inline constexpr std::size_t kMaxMouldParts = 128;  // parts one mould may have

// A colour painted on one part's renderer ("_Color"); a body colour also hides
// the part's texture so the plain colour shows.
struct PartTint {
    PartId part = kNoPart;
    eng::Color color;
    bool hidesTexture = false;
    friend bool operator==(const PartTint&, const PartTint&) = default;
};

// One mould of one cake. Every cake carries its own copy of each mould.
struct CupType {
    std::string Name;
    // The 39 part groups, in declaration order.
    CupItems Cover, Baked, Filled, FilledCream1, FilledCream2, FilledCream3;
    CupItems Toping_1, Toping_2, Toping_3, Toping_4, Toping_5, Toping_6, Toping_7, Toping_8, Toping_9, Toping_10,
        Toping_11;
    CupItems rainbowTopping, Unicorn, Pumpkin, Wings;
    CupItems Choco_1, Choco_2, Choco_3, Oreo_1, Oreo_2, Oreo_3, Cherry_1, Cherry_2, Cherry_3;
    CupItems RoundCream_1, RoundCream_2, RoundCream_3, Lollipop_1, Lollipop_2, Lollipop_3;
    CupItems ChocoStick_1, ChocoStick_2, ChocoStick_3;
    PartId bacteria = kNoPart;         // germs on the cake
    std::vector<PartId> rainbowColor;  // rainbow cream variants (0 and 1 used)
    bool shown = false;                // the mould is on show (its Parent is active)
    std::bitset<kMaxMouldParts> on;    // each part's own switch, by PartId
    std::vector<PartTint> tints;       // at most one per part

    bool isOn(PartId part) const { return part != kNoPart && on.test(part); }
    bool shows(PartId part) const { return shown && isOn(part); }
    void setOn(PartId part, bool value) {
        if (part != kNoPart) on.set(part, value);
    }
    const PartTint* tintOf(PartId part) const;
    void paint(PartId part, const eng::Color& color, bool hidesTexture);  // replaces the part's earlier colour

    friend bool operator==(const CupType&, const CupType&) = default;
};

using Group = CupItems CupType::*;
struct NamedGroup {
    const char* name;
    Group group;
};
// Every part group with its name, in declaration order.
const std::array<NamedGroup, 39>& partGroups();
// The group of that name; null when there is none.
Group groupNamed(std::string_view name);

// The part a name gives on `mould`, in the names the run report uses:
// "Cherry_2:Bad" (a group's variant, following a re-pointed slot), "bacteria",
// "rainbowColor:1". kNoPart when the name says nothing or the mould lacks it.
PartId partNamed(const CupType& mould, std::string_view name);
// What `mould` shows, group by group in declaration order, good before bad:
// "Cover:Good", "Toping_2:Good", "Cherry_1:Good"… A re-pointed slot is named
// beside the group it points at. Germs and rainbow creams are not listed.
std::vector<std::string> shownGroups(const CupType& mould);

struct CakeState {
    std::vector<CupType> AllObjs;  // one per mould
    int Index = 0;                 // the current mould, an index into AllObjs
    bool isFilled = false;         // a filling has been poured; never cleared
    bool IsBaked = false;          // baked once; cleared when the cake starts
    bool onBacteria = false;       // kept for the scene (germs are the bacteria part)
    bool isCreamed = false;        // a cream layer has been applied; gates all toppings

    // The mould at Index; null when Index is outside AllObjs.
    CupType* current();
    const CupType* current() const;

    friend bool operator==(const CakeState&, const CakeState&) = default;
};

}  // namespace game
