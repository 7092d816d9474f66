#pragma once
// The named materials and textures of a world, so that content files can
// name them ("Material": "Frosting"). Material files look like
//
//   { "Textures":  { "RoadTiles": { "Pattern": "checker", "Cells": 4,
//                                   "ColorA": "#FFFFFF", "ColorB": "#FFD6E8" } },
//     "Materials": { "Road":  { "Color": [1, 1, 1], "MainTex": "RoadTiles", "Tiling": [1, 30] },
//                    "Glass": { "Color": "#BFE8FFA0", "Blend": "Transparent" },
//                    "Sky":   { "Shading": "Unlit", "Textures": { "_RampTex": "ramp" } } } }
//
// A texture name is a texture of the library or, failing that, a procedural
// pattern with its defaults (see ProceduralTexture.h).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/World.h"
#include "engine/graphics/Material.h"

namespace eng {

class MaterialLibrary : public WorldSystem {
public:
    // Adds or replaces the material under its name.
    void addMaterial(MaterialPtr material);
    MaterialPtr material(const std::string& name) const;  // none when unknown
    std::vector<std::string> materialNames() const;

    void addTexture(const std::string& name, TexturePtr texture);
    // A texture of the library, else the procedural pattern of that name
    // (made once, then shared); none when neither exists.
    TexturePtr texture(const std::string& name);

    // Adds every valid entry of a material file. Returns one message per
    // problem, naming the source and the JSON pointer; each is also logged as
    // an error. A broken entry is skipped, the others still load.
    std::vector<std::string> load(const nlohmann::json& document, const std::string& source);
    std::vector<std::string> loadText(std::string_view text, const std::string& source);
    std::vector<std::string> loadFile(const std::filesystem::path& path);

private:
    std::map<std::string, MaterialPtr> materials_;
    std::map<std::string, TexturePtr> textures_;
};

// The library of the material's world, made on first use.
MaterialLibrary& materialLibrary(World& world);

}  // namespace eng
