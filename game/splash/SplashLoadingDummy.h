#pragma once
// The least a splash scene needs: a loading panel shown once the terms are
// accepted and a slider that follows the load.
#include "engine/core/World.h"
#include "game/services/SplashBase.h"

namespace eng {
class Image;
}

namespace game {

class SplashLoadingDummy : public eng::ComponentOf<SplashLoadingDummy, SplashBase> {
public:
    eng::Ref<eng::GameObject> LoadingPanel;
    eng::Ref<eng::Image> LoadingSlider;  // filled 0 to 1

    void OnAccept() override;
    void OnLoadingLevel(float value) override;
    void reflect(eng::Reflector& r) override;
};

}  // namespace game
