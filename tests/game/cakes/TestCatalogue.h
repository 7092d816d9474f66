#pragma once
// A part catalogue built in code for the cake tests: `moulds` moulds ("Mould0"
// on show, the others hidden), each with a good and a bad part for every part
// group (the slot groups too, so each slot starts at parts of its own), the
// germs and two rainbow creams. Only the good cover is switched on, as on a
// fresh cake. Every part is one mesh at its own spot, so a machine particle
// tells which part it stood on.
//
// Tests name the parts as the old part objects were named: "Cherry_1.Bad",
// "bacteria", "rainbow0"; partName() turns that into the catalogue's name.
#include <string>

#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/cakes/CakeParts.h"
#include "game/cakes/CupProperties.h"

namespace caketest {

// "Cherry_1.Bad" -> "Cherry_1_Bad", "bacteria" -> "Bacteria", "rainbow1" -> "RainbowCream_1".
inline std::string partName(const std::string& testName) {
    if (testName == "bacteria") return "Bacteria";
    if (testName.rfind("rainbow", 0) == 0) return "RainbowCream_" + testName.substr(7);
    std::string out = testName;
    if (const auto dot = out.rfind('.'); dot != std::string::npos) out[dot] = '_';
    return out;
}
// The other way round.
inline std::string testName(const std::string& partName) {
    if (partName == "Bacteria") return "bacteria";
    if (partName.rfind("RainbowCream_", 0) == 0) return "rainbow" + partName.substr(13);
    std::string out = partName;
    if (const auto bar = out.rfind('_'); bar != std::string::npos) out[bar] = '.';
    return out;
}

inline game::CakeParts& makeCatalogue(eng::World& world, int moulds, const eng::MaterialPtr& material = nullptr) {
    eng::GameObject& root = world.createUnderConstruction("TestCakeParts");
    auto& parts = root.addComponent<game::CakeParts>();
    for (int k = 0; k < moulds; ++k) {
        eng::GameObject& mould = world.createUnderConstruction("Mould" + std::to_string(k), &root.transform());
        mould.setActive(k == 0);
        float spot = 0;
        auto part = [&](const std::string& name, bool on) {
            eng::GameObject& p = world.createUnderConstruction(name, &mould.transform());
            p.transform().setLocalPosition({0.01f * ++spot, 1, 0});
            auto& renderer = p.addComponent<eng::MeshRenderer>();
            if (material) renderer.setSharedMaterial(material);
            p.setActive(on);
        };
        for (const game::NamedGroup& g : game::partGroups()) {
            part(std::string(g.name) + "_Good", g.group == &game::CupType::Cover);
            part(std::string(g.name) + "_Bad", false);
        }
        part("Bacteria", false);
        part("RainbowCream_0", false);
        part("RainbowCream_1", false);
    }
    world.markTemplate(root);
    return parts;
}

// The id of a part of the cake's current mould, by its test name; kNoPart when there is none.
inline game::PartId partId(const game::CupProperties& cake, const std::string& name) {
    const auto& looks = cake.Parts->moulds().at(static_cast<std::size_t>(cake.Index)).parts;
    const std::string wanted = partName(name);
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (looks[i].name == wanted) return static_cast<game::PartId>(i);
    return game::kNoPart;
}

}  // namespace caketest
