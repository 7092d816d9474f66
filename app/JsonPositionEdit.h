#pragma once
// Rewrites the "transform"/"position" of objects inside a content file's text
// while leaving every other byte as it was (comments, layout, key order). Each
// edit names the object by its JSON pointer; a missing "transform" or
// "position" is added at the front of the object.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Math.h"

namespace app {

struct PositionEdit {
    std::string pointer;  // JSON pointer of the object ("/children/3/children/0")
    eng::Vec3 position;   // its new local position
};

// A number as content files write it: at most four decimals, no trailing zeros.
std::string contentNumber(float v);

// The edited text, or none with `error` set. `document` is `text` parsed (with
// comments). The result is parsed again and compared with the document changed
// the same way, so a text the edits would garble is never returned.
std::optional<std::string> applyPositionEdits(const std::string& text, const nlohmann::json& document,
                                              const std::vector<PositionEdit>& edits, std::string& error);

}  // namespace app
