/*
 * Answers questions about a mould's record and keeps its list of painted colours. One table pairs
 * each group name with a member pointer and serves both ways: a name such as "Cherry_2:Bad" is
 * resolved to a part id, and a mould's showing parts are turned back into such names. A member
 * pointer is tied to no mould, so the same table fits them all.
 */
#include "game/cakes/CakeState.h"

#include <algorithm>
#include <charconv>

namespace game {

const PartTint* CupType::tintOf(PartId part) const {
    for (const PartTint& t : tints)
        if (t.part == part) return &t;
    return nullptr;
}

void CupType::paint(PartId part, const eng::Color& color, bool hidesTexture) {
    if (part == kNoPart) return;
    // Dropping the old entry first keeps one tint per part; tintOf returns the first match, so an
    // older colour left in front would win.
    std::erase_if(tints, [part](const PartTint& t) { return t.part == part; });
    tints.push_back({part, color, hidesTexture});
}

const std::array<NamedGroup, 39>& partGroups() {
    using T = CupType;
    // The size must equal the number of rows: one row short would leave a last entry with a null
    // name, which groupNamed would then compare against.
    static const std::array<NamedGroup, 39> groups = {{
        {"Cover", &T::Cover},
        {"Baked", &T::Baked},
        {"Filled", &T::Filled},
        {"FilledCream1", &T::FilledCream1},
        {"FilledCream2", &T::FilledCream2},
        {"FilledCream3", &T::FilledCream3},
        {"Toping_1", &T::Toping_1},
        {"Toping_2", &T::Toping_2},
        {"Toping_3", &T::Toping_3},
        {"Toping_4", &T::Toping_4},
        {"Toping_5", &T::Toping_5},
        {"Toping_6", &T::Toping_6},
        {"Toping_7", &T::Toping_7},
        {"Toping_8", &T::Toping_8},
        {"Toping_9", &T::Toping_9},
        {"Toping_10", &T::Toping_10},
        {"Toping_11", &T::Toping_11},
        {"rainbowTopping", &T::rainbowTopping},
        {"Unicorn", &T::Unicorn},
        {"Pumpkin", &T::Pumpkin},
        {"Wings", &T::Wings},
        {"Choco_1", &T::Choco_1},
        {"Choco_2", &T::Choco_2},
        {"Choco_3", &T::Choco_3},
        {"Oreo_1", &T::Oreo_1},
        {"Oreo_2", &T::Oreo_2},
        {"Oreo_3", &T::Oreo_3},
        {"Cherry_1", &T::Cherry_1},
        {"Cherry_2", &T::Cherry_2},
        {"Cherry_3", &T::Cherry_3},
        {"RoundCream_1", &T::RoundCream_1},
        {"RoundCream_2", &T::RoundCream_2},
        {"RoundCream_3", &T::RoundCream_3},
        {"Lollipop_1", &T::Lollipop_1},
        {"Lollipop_2", &T::Lollipop_2},
        {"Lollipop_3", &T::Lollipop_3},
        {"ChocoStick_1", &T::ChocoStick_1},
        {"ChocoStick_2", &T::ChocoStick_2},
        {"ChocoStick_3", &T::ChocoStick_3},
    }};
    return groups;
}

Group groupNamed(std::string_view name) {
    for (const NamedGroup& g : partGroups())
        if (name == g.name) return g.group;
    return nullptr;
}

PartId partNamed(const CupType& mould, std::string_view name) {
    if (name == "bacteria") return mould.bacteria;
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return kNoPart;
    const std::string_view head = name.substr(0, colon), tail = name.substr(colon + 1);
    if (head == "rainbowColor") {
        std::size_t i = 0;
        const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), i);
        // The whole tail must be an index inside the list: "1" gives i = 1 with end at the tail's
        // end, while "1x" stops early and an empty tail is an error, so both answer kNoPart.
        if (error != std::errc() || end != tail.data() + tail.size() || i >= mould.rainbowColor.size()) return kNoPart;
        return mould.rainbowColor[i];
    }
    const Group group = groupNamed(head);
    if (!group) return kNoPart;
    if (tail == "Good") return (mould.*group).Good;
    if (tail == "Bad") return (mould.*group).Bad;
    return kNoPart;
}

std::vector<std::string> shownGroups(const CupType& mould) {
    std::vector<std::string> out;
    for (const NamedGroup& g : partGroups()) {
        const CupItems& items = mould.*g.group;
        // A mould that is not on show gives an empty list, whatever its switches say.
        if (mould.shows(items.Good)) out.push_back(std::string(g.name) + ":Good");
        if (mould.shows(items.Bad)) out.push_back(std::string(g.name) + ":Bad");
    }
    return out;
}

// Casting const away is allowed because this overload runs only on a non-const CakeState; the
// range check stays in one place.
CupType* CakeState::current() { return const_cast<CupType*>(static_cast<const CakeState*>(this)->current()); }

const CupType* CakeState::current() const {
    if (Index < 0 || static_cast<std::size_t>(Index) >= AllObjs.size()) return nullptr;
    return &AllObjs[static_cast<std::size_t>(Index)];
}

}  // namespace game
