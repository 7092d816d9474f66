// The game library's entry: registers every game component type, subsystem by
// subsystem, so content files can name them.
#include "game/GameModule.h"

#include "game/cakes/CakesModule.h"
#include "game/ending/EndingModule.h"
#include "game/flow/FlowModule.h"
#include "game/meta/MetaModule.h"
#include "game/presentation/PresentationModule.h"
#include "game/runner/RunnerModule.h"
#include "game/services/ServicesModule.h"
#include "game/track/TrackModule.h"
#include "game/uianim/UiAnimModule.h"

namespace game {

void registerGameComponents(eng::ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerRunnerComponents(registry);
    registerCakesComponents(registry);
    registerEndingComponents(registry);
    registerMetaComponents(registry);
    registerPresentationComponents(registry);
    registerServicesComponents(registry);
    registerTrackComponents(registry);
    registerUiAnimComponents(registry);
}

}  // namespace game
