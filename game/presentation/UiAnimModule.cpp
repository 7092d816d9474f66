/*
 * Fills the given registry with the interface animation components, each under a string equal to
 * its class name. The string is written separately from the type, so renaming a class does not
 * change its registered name.
 */
#include "game/presentation/UiAnimModule.h"

#include "game/presentation/AnimationControll.h"
#include "game/presentation/AnimationHandler.h"
#include "game/presentation/EnableLater.h"
#include "game/presentation/EnableWithDelay.h"
#include "game/presentation/PlayAnimation.h"
#include "game/presentation/SetColor.h"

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
