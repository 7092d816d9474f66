/*
 * Looks sprite names up in a fixed table by linear search and gives the shape of their pictures.
 */
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <array>

namespace eng {

namespace {
constexpr std::array<std::string_view, 12> kNames = {"white", "circle", "rounded", "coin", "key",  "star",
                                                     "lock",  "cake",   "heart",   "gift", "arrow", "hand"};
}

std::span<const std::string_view> builtinSpriteNames() { return kNames; }

bool isBuiltinSprite(std::string_view name) {
    return name.empty() || std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

float spriteAspect(std::string_view name) {
    // isBuiltinSprite accepts the empty name, so it needs its own test here.
    if (name.empty() || !isBuiltinSprite(name)) return 0;
    return 1;
}

}  // namespace eng
