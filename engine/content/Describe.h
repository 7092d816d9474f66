#pragma once
// A dump of an object tree with every component's designer fields, in the
// content file format: load(describe(x)) builds a tree whose describe() is the
// same. References inside the tree are paths from its root; a template's root
// is {"template": "path.json"}; anything else outside is {"outside": "A/B"},
// which is for reading, not loading. Numbers are rounded to 1e-4.
#include <string>
#include "engine/core/Json.h"

#include "engine/core/GameObject.h"

namespace eng {

nlohmann::json describe(const GameObject& root);
std::string describeText(const GameObject& root);  // indented two spaces

}  // namespace eng
