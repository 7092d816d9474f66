#pragma once
// One part group of one cake mould: the part that shows the group's good
// variant and the part that shows its bad one (either may be absent), and the
// two qualities that choose between them. Parts are numbered within their
// mould, in the order of the cake's part catalogue (CakeParts).
#include <cstdint>

#include "engine/core/Reflect.h"

namespace game {

// The quality of a gate or machine, and the variant of a cake part it shows.
enum class ObjectType { Good = 0, Bad = 1 };
SL_ENUM_NAMES(ObjectType, "Good", "Bad")

// The cream layer a colour gate paints.
enum class CupColorLayer { first = 0, second = 1, third = 2 };
SL_ENUM_NAMES(CupColorLayer, "first", "second", "third")

// A part of one mould: its number in the mould's part list.
using PartId = std::uint8_t;
inline constexpr PartId kNoPart = 0xFF;  // a variant the mould does not have

struct CupType;

struct CupItems {
    PartId Good = kNoPart;  // may be absent
    PartId Bad = kNoPart;   // may be absent

    // Bad when asked for Bad and it exists; Good in every other case, so a group
    // without a bad variant answers its good part for both qualities.
    PartId GetObj(ObjectType type) const;
    // The variant `mould` shows now: Bad only when Good is absent or hidden and
    // Bad is shown; otherwise Good (which may be absent).
    PartId GetObjectByHierachy(const CupType& mould) const;

    friend bool operator==(const CupItems&, const CupItems&) = default;
};

}  // namespace game
