#pragma once
// The window's guide view: every DrawGizmose on the track shows its guide, a
// translucent box or sphere in the guide's colour, drawn with the scene and kept
// on its object as that moves. G turns the view on and off; --guides starts it on.
// Guides are plain scene objects of their own (no colliders), made again after
// each scene load; the game never sees them.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {
class DrawGizmose;
}

namespace eng {
class MeshRenderer;
}

namespace app {

class GuideView : public eng::WorldSystem {
public:
    explicit GuideView(bool shown) : shown_(shown) {}

    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    int guideCount() const { return static_cast<int>(guides_.size()); }

    void afterLateUpdate(eng::World& world) override;

private:
    struct Guide {
        eng::Ref<game::DrawGizmose> source;
        eng::Ref<eng::MeshRenderer> shape;
    };
    void sync(eng::World& world);
    void clear(eng::World& world);

    bool shown_ = false;
    std::vector<Guide> guides_;
};

}  // namespace app
