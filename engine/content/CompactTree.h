#pragma once
// The compact form of an object tree (files ending in ".level"): one placed
// template a line, written and read by hand. It turns into the same JSON tree a
// ".json" file holds, so the loader builds it with the same rules, and it keeps
// where each line's values sit so an error names the line.
//
//   # comments run from a '#' that starts a word to the end of the line
//   level L7                                   root name (default: the file's name)
//   prefabs/props/Ground  Ground  0 0 80       template, name ('-': the template's), x y z
//   [Track]                                    the following lines go under the group Track
//   prefabs/pickups/Fill_Good  Fill_1  1.1 0 24  rot 0 90 0  scale 1 1 1  {".:Pickable_Cup": {"cashAnimValue": 5}}
//   []                                         back to the root
//
// A group named again ("[Track]" twice) gets the lines appended; "[A/B]" nests.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonLocation.h"
#include "engine/core/Json.h"

namespace eng {

struct CompactTreeError : std::runtime_error {
    CompactTreeError(int line, int column, const std::string& message)
        : std::runtime_error(message), line(line), column(column) {}
    int line;
    int column;
};

class CompactTree {
public:
    static bool handles(std::string_view file);  // a ".level" file

    // Throws CompactTreeError naming the line of the first fault.
    static CompactTree read(std::string_view text);

    const nlohmann::json& document() const { return document_; }
    // Where the value at a pointer of document() was written.
    TextPosition locate(std::string_view pointer) const;

private:
    struct Mark {
        std::string pointer;  // of an object node
        int line = 0;
        int templateColumn = 0, nameColumn = 0, positionColumn = 0, overridesColumn = 0;
        std::string overrides;  // the text of the line's overrides, for positions inside it
    };

    nlohmann::json document_;
    std::vector<Mark> marks_;
};

}  // namespace eng
