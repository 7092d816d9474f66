#pragma once
// Content files parsed once per process. Every World has its own Resources
// and templates (objects belong to one world), but the parsed JSON of a file
// is the same for all of them: a second session, a test or a benchmark that
// builds the game again reuses it instead of parsing the text again.
//
// A file is read every time (it is cheap next to parsing) and its parsed
// document is reused only while the bytes are exactly those parsed, so an
// edited file is never served stale.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Json.h"

namespace eng {

class ParsedFiles {
public:
    struct File {
        std::string text;        // the bytes parsed, for error positions
        nlohmann::json document;
    };

    // The parsed document of `text`, read from `file` (an absolute path);
    // parses it when these bytes were not parsed before. Throws
    // nlohmann::json::parse_error for a syntax error (nothing is kept then).
    static std::shared_ptr<const File> parse(const std::string& file, const std::string& text);
    // Drops every document kept (a benchmark measuring a process's first load).
    static void forget();
    static std::size_t count();
};

}  // namespace eng
