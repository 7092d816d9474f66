#pragma once
// A quick reader for well-formed content files. It builds the very document
// the library's own parser builds (same value kinds, same numbers, the last of
// a repeated key kept, comments allowed unless refused), but reads the text in one pass
// without the library's per-character bookkeeping.
//
// It only accepts text it is sure of: on anything unusual (a syntax error, a
// number beyond a double, a byte-order mark, very deep nesting) it declines,
// and the caller parses with the library, which gives the exact error or value.
#include <string_view>

#include "engine/core/Json.h"

namespace eng {

// True with the document in `out`; false (out unspecified) when the library should parse it.
// Without `comments` it declines any comment, as the library does when told to refuse them.
bool parseJsonQuickly(std::string_view text, nlohmann::json& out, bool comments = true);

}  // namespace eng
