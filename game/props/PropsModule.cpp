/*
 * Fills the component registry with the prop types, each under a string equal to its class name. A
 * new prop component needs its header included here and a line in the function below to be
 * registered with the others.
 */
#include "game/props/PropsModule.h"

#include "game/props/AutoMove.h"
#include "game/props/AutoRotate.h"
#include "game/props/ButtonTrigger.h"
#include "game/props/CashPick.h"
#include "game/props/DrawGizmose.h"
#include "game/props/Key.h"
#include "game/props/KeyAnimation.h"
#include "game/props/PositionObjects.h"
#include "game/props/Transparency.h"

namespace game {

void registerPropsComponents(eng::ComponentRegistry& registry) {
    registry.add<Key>("Key");
    registry.add<KeyAnimation>("KeyAnimation");
    registry.add<CashPick>("CashPick");
    registry.add<ButtonTrigger>("ButtonTrigger");
    registry.add<Transparency>("Transparency");
    registry.add<AutoMove>("AutoMove");
    registry.add<AutoRotate>("AutoRotate");
    registry.add<PositionObjects>("PositionObjects");
    registry.add<DrawGizmose>("DrawGizmose");
}

}  // namespace game
