#pragma once
// Checks the designer links of a component: every reference field (inside
// arrays and records too) must point at something, except the ones named as
// optional. Each empty one is returned as "Type.field" ("CakeDistribution.ramp.anim").
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

std::vector<std::string> missingLinks(eng::Component& component, const std::string& typeName,
                                      const std::set<std::string>& optional = {});

}  // namespace game
