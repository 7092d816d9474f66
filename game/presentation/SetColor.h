#pragma once
// Gives one renderer its own colour (and, if asked, drops its texture) through
// a property override, leaving the shared material as it is for everyone else.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class SetColor : public eng::ComponentOf<SetColor> {
public:
    // --- Designer-set ---
    eng::Ref<eng::MeshRenderer> renderer;
    eng::Color color = eng::Color::white();
    bool RemoveTexture = false;  // show the plain colour: "_MainTex" becomes a blank texture

    void Set();

    void start() override { Set(); }
    void reflect(eng::Reflector& r) override;
};

}  // namespace game
