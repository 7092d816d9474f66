/*
 * Hands the registry each camera component as a C++ type with a name string spelled the same way;
 * a new camera component needs its own line in this function.
 */
#include "game/camera/CameraModule.h"

#include "game/camera/CamStepBack.h"
#include "game/camera/ClearView.h"
#include "game/camera/FollowItem.h"
#include "game/camera/GoingCamFarView.h"
#include "game/camera/HightAdjust.h"
#include "game/camera/LookAtCamera.h"

namespace game {

void registerCameraComponents(eng::ComponentRegistry& registry) {
    registry.add<CamStepBack>("CamStepBack");
    registry.add<HightAdjust>("HightAdjust");
    registry.add<GoingCamFarView>("GoingCamFarView");
    registry.add<LookAtCamera>("LookAtCamera");
    registry.add<FollowItem>("FollowItem");
    registry.add<ClearView>("ClearView");
}

}  // namespace game
