#pragma once
// The shared catalogue of a cake's parts: the root of a template
// (content/prefabs/cake_parts.json) holding one child per mould, and under each
// mould one child per part, a small tree of meshes named after what it shows:
//   "<Group>_Good", "<Group>_Bad"   a part group's variants ("Cherry_2_Bad")
//   "Bacteria"                      the germs
//   "RainbowCream_<n>"              the rainbow creams, from 0
// The parts switched on in the template (and the moulds left active) are what a
// fresh cake shows. Cakes keep a reference to the catalogue and make objects
// only for the parts they show (CakeView); every cake shares the meshes here.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Primitive.h"
#include "game/cakes/CakeState.h"

namespace game {

class CakeParts : public eng::ComponentOf<CakeParts> {
public:
    // A slot group that starts at another group's parts: Toping_2 at Cherry_1.
    struct SlotStart {
        std::string Slot;
        std::string Starts;
        void reflect(eng::Reflector& r);
    };

    // --- Designer-set ---
    std::vector<SlotStart> Slots;

    // --- The catalogue, read from the tree on first use ---
    struct Pose {
        eng::Vec3 position{0};
        eng::Quat rotation{1, 0, 0, 0};
        eng::Vec3 scale{1};
    };
    struct Mesh {
        eng::PrimitiveShape shape;
        std::string materialName;
        eng::MaterialPtr material;  // looked up once; none when the library lacks it
    };
    struct Piece {
        std::string name;
        Pose pose;
        std::optional<Mesh> mesh;  // none: a holder that keeps its pieces in place
        int parent = -1;           // an earlier piece; -1: the part's root, or the cake when it has none
    };
    struct Part {
        std::string name;  // "Cherry_1_Good"
        Pose pose;         // of its root, in the cake's space
        std::optional<Mesh> mesh;  // the root's own mesh: the one tinted, or wearing the cover
        // Made as one object holding its pieces: it has a mesh of its own, or it
        // rises as one (the filling). Otherwise its pieces stand straight on the
        // cake, one object fewer.
        bool keepsRoot = false;
        std::vector<Piece> pieces;  // parents before their children
    };
    struct Mould {
        std::string name;
        CupType fresh;            // what a fresh cake of this mould shows
        std::vector<Part> parts;  // by PartId
    };

    const std::vector<Mould>& moulds() const;
    // "Round/Cover_Good": the mould's index and the part's id; none when either is unknown.
    std::optional<std::pair<std::size_t, PartId>> find(std::string_view path) const;

    void reflect(eng::Reflector& r) override;

private:
    mutable std::optional<std::vector<Mould>> moulds_;
    std::vector<Mould> readTree() const;
    Mould readMould(const eng::GameObject& node) const;
};

}  // namespace game
