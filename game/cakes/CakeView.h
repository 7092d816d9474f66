#pragma once
// The scene objects of a cake's parts: only the parts its state shows, made
// from the shared catalogue (CakeParts) when a part comes into view and
// destroyed when it goes. A fresh cake is a wrapper of three meshes, however
// many parts it could come to show.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/graphics/Texture.h"
#include "game/cakes/CakeParts.h"

namespace eng {
class GameObject;
class MeshRenderer;
}  // namespace eng

namespace game {

class CakeView {
public:
    // The renderer that wears the shop's cover texture, besides the painted parts.
    struct Cover {
        std::size_t mould = 0;
        PartId part = kNoPart;
        eng::TexturePtr texture;  // none: the material's own
    };

    // Makes the cake's children match what `state` shows: parts that went are
    // hidden at once and destroyed at the end of the frame, new ones are made.
    // With `restyle`, the parts already there take their colours and cover again.
    void sync(eng::GameObject& cake, const CakeParts& parts, const CakeState& state, const Cover& cover,
              bool restyle);

    // The root object of a part made with its root (a part with a mesh of its
    // own, or the filling); null when the part is not shown or stands without one.
    eng::GameObject* rootOf(std::size_t mould, PartId part) const;
    // That root's renderer.
    eng::MeshRenderer* rendererOf(std::size_t mould, PartId part) const;

    // The top objects of every part made, in the order of `made_`. The cake
    // reflects them so that a clone of a shown cake points at its own copies.
    std::vector<eng::Ref<eng::GameObject>> objects;

private:
    struct Made {
        std::uint8_t mould;
        PartId part;
        std::uint16_t objectCount;  // its entries in `objects`
        bool rootKept;
    };
    std::vector<Made> made_;

    void make(eng::GameObject& cake, const CakeParts::Part& look, std::size_t mould, PartId part);
    static void style(eng::MeshRenderer& renderer, const CupType& mould, PartId part, const Cover& cover,
                      std::size_t mouldIndex);
};

}  // namespace game
