#pragma once
// Gives the object's own renderer a see-through tint when it is created: the
// renderer gets a material instance of its own, so other users of the shared
// material keep their look.
#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace game {

class Transparency : public eng::ComponentOf<Transparency> {
public:
    // --- Designer-set ---
    eng::Color color{1, 1, 1, 0.5f};  // = white at half alpha; the tint, alpha included

    eng::MaterialPtr mat;  // (hidden) the renderer's own material instance, once created

    // Bound in the scenes; does nothing.
    void MakeTranparent() {}

    void reflect(eng::Reflector& r) override;
    void awake() override;
};

}  // namespace game
