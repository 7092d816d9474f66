#pragma once
// Common base of the components that adapt one advertising network to the ad
// service. A network adapter derives as
//   class LocalNetwork : public eng::ComponentOf<LocalNetwork, game::AdNetworkBase> { ... };
// and sets isInitialized once its network is ready to serve adverts.
#include "engine/core/Component.h"

namespace game {

class AdNetworkBase : public eng::Component {
public:
    bool IsInitialized() const { return isInitialized; }

protected:
    bool isInitialized = false;  // = false until the network reports it is ready
};

}  // namespace game
