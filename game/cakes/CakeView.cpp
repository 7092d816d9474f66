/*
 * Keeps a cake's scene objects in step with its state: sync takes away the parts that no longer
 * show, makes those that newly do, then styles their renderers. Two lists carry this from call to
 * call: made_ has one record per part, and objects holds their top handles end to end in the same
 * order. A record stores only a count, so a part's place in objects is the sum of the counts
 * before it, and both lists must change together.
 */
#include "game/cakes/CakeView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

void place(eng::Transform& t, const CakeParts::Pose& pose) {
    t.setLocalPosition(pose.position);
    t.setLocalRotation(pose.rotation);
    t.setLocalScale(pose.scale);
}

void addMesh(eng::GameObject& o, const CakeParts::Mesh& mesh) {
    auto& renderer = o.addComponent<eng::MeshRenderer>();
    renderer.shape = mesh.shape;
    if (mesh.material) {
        renderer.setSharedMaterial(mesh.material);
    } else {
        renderer.materialName = mesh.materialName;  // reports the missing material when drawn
    }
}

// A mould index beyond the state counts as not showing, so sync drops its records and can later
// index AllObjs by those that remain.
bool shows(const CakeState& state, std::size_t mould, PartId part) {
    return mould < state.AllObjs.size() && state.AllObjs[mould].shows(part);
}

}  // namespace

void CakeView::sync(eng::GameObject& cake, const CakeParts& parts, const CakeState& state, const Cover& cover,
                    bool restyle) {
    eng::World& world = cake.world();
    const std::vector<CakeParts::Mould>& moulds = parts.moulds();

    // Parts that went: hidden now, so they are not drawn this frame, and freed later.
    std::size_t first = 0;
    // Record i's handles begin at first. With counts 1, 3, 1 and the second part gone, first is 1,
    // handles 1 to 3 are erased, and neither i nor first moves, because the third record now sits
    // there.
    for (std::size_t i = 0; i < made_.size();) {
        const Made m = made_[i];
        if (shows(state, m.mould, m.part)) {
            first += m.objectCount;
            ++i;
            continue;
        }
        for (std::size_t k = first; k < first + m.objectCount; ++k) {
            if (eng::GameObject* o = objects[k].get()) {
                o->setActive(false);
                eng::tween::kill(o->transform());
                world.destroy(*o);
            }
        }
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(first),
                      objects.begin() + static_cast<std::ptrdiff_t>(first + m.objectCount));
        made_.erase(made_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Records before kept survived the removal, later ones are made in this call. The search below
    // can stop at kept because the loops visit each mould and part once.
    const std::size_t kept = made_.size();
    for (std::size_t mould = 0; mould < moulds.size() && mould < state.AllObjs.size(); ++mould) {
        const CupType& shown = state.AllObjs[mould];
        if (!shown.shown) continue;
        for (std::size_t p = 0; p < moulds[mould].parts.size(); ++p) {
            const auto part = static_cast<PartId>(p);
            if (!shown.isOn(part)) continue;
            const bool made = std::any_of(made_.begin(), made_.begin() + static_cast<std::ptrdiff_t>(kept),
                                          [&](const Made& m) { return m.mould == mould && m.part == part; });
            if (!made) make(cake, moulds[mould].parts[p], mould, part);
        }
    }

    for (std::size_t i = 0; i < made_.size(); ++i) {
        // New parts are styled at once; a kept part takes a changed tint or cover only when
        // restyle is set.
        if (i < kept && !restyle) continue;
        const Made& m = made_[i];
        if (eng::MeshRenderer* r = rendererOf(m.mould, m.part)) style(*r, state.AllObjs[m.mould], m.part, cover, m.mould);
    }
}

void CakeView::make(eng::GameObject& cake, const CakeParts::Part& look, std::size_t mould, PartId part) {
    eng::World& world = cake.world();
    eng::Transform* root = &cake.transform();
    const std::size_t before = objects.size();
    if (look.keepsRoot) {
        eng::GameObject& o = world.createObject(look.name, root);
        place(o.transform(), look.pose);
        if (look.mesh) addMesh(o, *look.mesh);
        objects.emplace_back(&o);
        root = &o.transform();
    }
    std::vector<eng::Transform*> pieces;
    pieces.reserve(look.pieces.size());
    for (const CakeParts::Piece& piece : look.pieces) {
        // A parent must come earlier in the list than its children, since it is looked up among
        // the pieces already created.
        eng::Transform* parent = piece.parent < 0 ? root : pieces[static_cast<std::size_t>(piece.parent)];
        eng::GameObject& o = world.createObject(piece.name, parent);
        place(o.transform(), piece.pose);
        if (piece.mesh) addMesh(o, *piece.mesh);
        pieces.push_back(&o.transform());
        // With parents -1, 0, -1 and no kept root, two handles are stored and the count is 2; a
        // kept root is the part's single handle.
        if (!look.keepsRoot && piece.parent < 0) objects.emplace_back(&o);
    }
    made_.push_back({static_cast<std::uint8_t>(mould), part, static_cast<std::uint16_t>(objects.size() - before),
                     look.keepsRoot});
}

void CakeView::style(eng::MeshRenderer& renderer, const CupType& mould, PartId part, const Cover& cover,
                     std::size_t mouldIndex) {
    // A fresh block over the shared material: every cake keeps sharing it.
    eng::MaterialPropertyBlock block;
    // A tint goes before the cover: a painted part does not get the cover's texture.
    if (const PartTint* tint = mould.tintOf(part)) {
        block.setColor(eng::kColorProperty, tint->color);
        if (tint->hidesTexture) block.setTexture(eng::kMainTexProperty, nullptr);
    } else if (cover.texture && cover.mould == mouldIndex && cover.part == part) {
        block.setTexture(eng::kMainTexProperty, cover.texture);
    } else {
        return;
    }
    renderer.setPropertyBlock(block);
}

eng::GameObject* CakeView::rootOf(std::size_t mould, PartId part) const {
    std::size_t first = 0;
    for (const Made& m : made_) {
        // A part without a kept root answers null although its pieces exist, so rendererOf finds
        // no renderer and sync does not style it.
        if (m.mould == mould && m.part == part) return m.rootKept ? objects[first].get() : nullptr;
        first += m.objectCount;
    }
    return nullptr;
}

eng::MeshRenderer* CakeView::rendererOf(std::size_t mould, PartId part) const {
    eng::GameObject* root = rootOf(mould, part);
    return root ? root->getComponent<eng::MeshRenderer>() : nullptr;
}

}  // namespace game
