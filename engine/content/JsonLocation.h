#pragma once
// Line and column of a value inside a JSON text, found from its JSON pointer.
// The parser keeps no positions, so errors found after parsing (unknown field,
// value out of range…) scan the text again to say where the value sits.
#include <cstddef>
#include <string_view>

namespace eng {

struct TextPosition {
    int line = 0;    // 1-based; 0 when unknown
    int column = 0;  // 1-based, in bytes
};

// Position of the deepest value along `pointer` that exists in `text` (the whole
// document for ""). Comments are skipped the way the loader's parser skips them.
TextPosition locateJsonPointer(std::string_view text, std::string_view pointer);

TextPosition positionOfOffset(std::string_view text, std::size_t offset);

}  // namespace eng
