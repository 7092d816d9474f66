// The game library's entry: registers every game component type, subsystem by
// subsystem, so content files can name them, and puts the layers together where
// a lower one asks through an interface it owns (the scene assembly's dressing).
#include "game/GameModule.h"

#include "game/cakes/CakesModule.h"
#include "game/camera/CameraModule.h"
#include "game/ending/EndingModule.h"
#include "game/flow/FlowModule.h"
#include "game/hazards/HazardsModule.h"
#include "game/meta/MetaModule.h"
#include "game/presentation/GameDressing.h"
#include "game/presentation/PresentationModule.h"
#include "game/presentation/UiAnimModule.h"
#include "game/props/PropsModule.h"
#include "game/runner/RunnerModule.h"
#include "game/services/ServicesModule.h"
#include "game/splash/SplashModule.h"
#include "game/track/TrackModule.h"

namespace game {

void registerGameComponents(eng::ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerRunnerComponents(registry);
    registerCakesComponents(registry);
    registerCameraComponents(registry);
    registerEndingComponents(registry);
    registerMetaComponents(registry);
    registerPresentationComponents(registry);
    registerServicesComponents(registry);
    registerSplashComponents(registry);
    registerTrackComponents(registry);
    registerHazardsComponents(registry);
    registerPropsComponents(registry);
    registerUiAnimComponents(registry);
    // The scene assembly (flow) lays out the screens; the presentation dresses them.
    GameDressing::install();
}

}  // namespace game
