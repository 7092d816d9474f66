#pragma once
// Turns a path written in content or code ("prefabs/cake.json", "levels/L4")
// into a file inside the content root. Refused: absolute paths, paths that
// climb out with "..", and paths that leave the root through a symbolic link.
// A path without its extension finds the file with ".json", else with ".level".
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

struct ResolvedPath {
    std::string key;             // normalised and '/'-separated, extension included: "prefabs/cake.json"
    std::filesystem::path file;  // the file on disk
    std::string problem;         // why the path was refused or found nothing; empty when resolved
    bool missing = false;        // a well-formed path that names no file
    bool ok() const { return problem.empty(); }
};

// `canonicalRoot` must already be canonical (see canonicalContentRoot).
ResolvedPath resolveContentPath(const std::filesystem::path& canonicalRoot, std::string_view requested);

std::filesystem::path canonicalContentRoot(const std::filesystem::path& root);

// A file the loader reads: ".json", or a level in the compact form, ".level".
bool isContentFile(const std::filesystem::path& file);

}  // namespace eng
