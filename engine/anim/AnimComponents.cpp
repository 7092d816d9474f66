/*
 * Adds Animator to a component registry under its content-file name.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"

namespace eng {

void registerAnimComponents(ComponentRegistry& registry) { registry.add<Animator>("Animator"); }

}  // namespace eng
