#pragma once
// After a tree is cloned, references that pointed inside the original must point
// at the matching objects of the copy; references to outside objects stay.
#include <unordered_map>

#include "engine/core/Component.h"

namespace eng {

using CloneMap = std::unordered_map<const Object*, Object*>;

void repointReferences(Component& copy, const CloneMap& originalToCopy);

}  // namespace eng
