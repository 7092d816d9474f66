#pragma once
// The splash scene's loading display, as the advertising layer's splash popup
// drives it: OnAccept once the privacy policy is accepted, then OnLoadingLevel
// every frame with the loading progress from 0 to 1.
#include "engine/core/Component.h"

namespace game {

class SplashBase : public eng::Component {
public:
    virtual void OnAccept() = 0;
    virtual void OnLoadingLevel(float value) = 0;
};

}  // namespace game
