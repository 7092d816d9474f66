/*
 * Adds six UI animation component classes to the registry under their own class names. The
 * spelling of each string matters, as in AnimationControll, because a lookup by name has to match
 * it.
 */
#include "game/uianim/UiAnimModule.h"

#include "game/uianim/AnimationControll.h"
#include "game/uianim/AnimationHandler.h"
#include "game/uianim/EnableLater.h"
#include "game/uianim/EnableWithDelay.h"
#include "game/uianim/PlayAnimation.h"
#include "game/uianim/SetColor.h"

namespace game {

void registerUiAnimComponents(eng::ComponentRegistry& registry) {
    registry.add<AnimationHandler>("AnimationHandler");
    registry.add<AnimationControll>("AnimationControll");
    registry.add<PlayAnimation>("PlayAnimation");
    registry.add<EnableLater>("EnableLater");
    registry.add<EnableWithDelay>("EnableWithDelay");
    registry.add<SetColor>("SetColor");
}

}  // namespace game
