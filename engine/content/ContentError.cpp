/*
 * Formats a content error as one line of text and builds JSON pointers a token at a time.
 */
#include "engine/content/ContentError.h"

namespace eng {

std::string ContentError::text() const {
    std::string out = file.empty() ? std::string("<content>") : file;
    // The column is printed only along with a line, so it is dropped when the line is 0.
    if (line > 0) {
        out += ":" + std::to_string(line);
        if (column > 0) out += ":" + std::to_string(column);
    }
    out += ": ";
    if (!pointer.empty()) out += pointer + ": ";
    out += message;
    return out;
}

std::string appendPointer(const std::string& pointer, std::string_view token) {
    std::string out = pointer;
    out += '/';
    for (char c : token) {
        // "a/b~c" becomes "a~1b~0c".
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string appendPointer(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

}  // namespace eng
