#pragma once
// The named sprites an Image can show. The model only stores the name; the
// renderer bakes each one from simple shapes. An empty name is a plain
// rectangle in the image's colour.
#include <span>
#include <string_view>

namespace eng {

std::span<const std::string_view> builtinSpriteNames();
bool isBuiltinSprite(std::string_view name);  // true for the empty name too
// Width over height of the sprite's picture, for preserveAspect (1 for all the
// built-in shapes; the empty name has none and reads 0).
float spriteAspect(std::string_view name);

}  // namespace eng
