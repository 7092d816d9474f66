#pragma once
// Drives the main camera from the live virtual camera, once per frame after
// every late update. When the live camera changes, the main camera eases
// from where it was to the new camera over `blendSeconds`; the first camera
// of a scene is cut to. With no live virtual camera the main camera is left
// to whoever moves it.
#include "engine/core/World.h"
#include "engine/graphics/CameraState.h"

namespace eng {

class VirtualCamera;

class CameraBrain : public WorldSystem {
public:
    float blendSeconds = 1.0f;  // ease-in-out between two live cameras; 0 cuts

    void afterLateUpdate(World& world) override;
    void onSceneLoaded(World& world) override;

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool blending() const { return blending_; }
    const CameraState& output() const { return output_; }

    // The live camera among the active ones: highest priority, then most recently enabled.
    static VirtualCamera* pickLive(const World& world);

private:
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> blendFrom_;  // the outgoing camera while it stays active
    CameraState blendFromState_;
    CameraState output_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float blendTime_ = 0;
};

// The camera brain of a world, made on first use.
CameraBrain& cameraBrain(World& world);

}  // namespace eng
