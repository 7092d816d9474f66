/*
 * Walks a JSON text along a pointer and turns the byte offset it reaches into a line and column.
 * The pointer is split into tokens, and a scanner steps into one container per token, skipping the
 * values before the wanted one without building a tree. The last offset that matched is kept
 * throughout, so a missing key or broken text still gives the position of the nearest enclosing
 * value.
 */
#include "engine/content/JsonLocation.h"

#include <optional>
#include <string>
#include <vector>
#include "engine/core/Json.h"

namespace eng {

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {
        // Starts after a UTF-8 byte order mark; offsets still count its three bytes.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    }

    std::size_t at() const { return i_; }
    void seek(std::size_t at) { i_ = at; }
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    // Skips space and comments on both sides, so after a match the scanner stands on the next
    // token.
    bool eat(char c) {
        skipSpace();
        if (peek() != c) return false;
        ++i_;
        skipSpace();
        return true;
    }

    void skipSpace() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                const std::size_t end = s_.find("*/", i_ + 2);
                i_ = end == std::string_view::npos ? s_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    std::optional<std::string> readString() {
        if (peek() != '"') return std::nullopt;
        const std::size_t begin = i_++;
        bool escaped = false;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '\\') escaped = true;
            // Steps over the escaped character, so \" does not end the string.
            if (c == '\\' && i_ < s_.size())
                ++i_;
            else if (c == '"')
                break;
        }
        const std::string_view raw = s_.substr(begin, i_ - begin);
        if (!escaped) return std::string(raw.substr(1, raw.size() - 2));
        // The raw text still has its quotes, which makes it a complete JSON document the parser
        // can decode.
        auto decoded = nlohmann::json::parse(raw, nullptr, false);
        if (decoded.is_string()) return decoded.get<std::string>();
        return std::nullopt;
    }

    // Skips one value of any kind; false on text that is not JSON. Containers
    // are skipped by counting brackets, so deep nesting costs no stack.
    bool skipValue() {
        skipSpace();
        const char c = peek();
        if (c == '"') return readString().has_value();
        if (c == '{' || c == '[') {
            // The first pass counts the opening bracket itself, so depth is at least 1 before a
            // closing one is met. Strings are read whole, so brackets inside them do not count:
            // [1,{"a":"]"}] goes 1, 2, 1, 0.
            std::size_t depth = 0;
            while (i_ < s_.size()) {
                skipSpace();
                const char k = peek();
                if (k == '"') {
                    if (!readString()) return false;
                    continue;
                }
                ++i_;
                if (k == '{' || k == '[')
                    ++depth;
                else if ((k == '}' || k == ']') && --depth == 0)
                    return true;
            }
            return false;
        }
        // Numbers and literals run to the next delimiter, with '/' included because a comment may
        // follow directly. Their spelling is not checked; only an empty run fails.
        const std::size_t begin = i_;
        while (i_ < s_.size() && std::string_view(",:]} \t\r\n/").find(s_[i_]) == std::string_view::npos) ++i_;
        return i_ > begin;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

// Splits at '/' and decodes ~1 to '/' and ~0 to '~' within each token: "/a~1b/0" gives "a/b" and
// "0".
std::vector<std::string> splitPointer(std::string_view pointer) {
    std::vector<std::string> tokens;
    if (pointer.empty()) return tokens;
    std::size_t start = 1;
    while (start <= pointer.size()) {
        std::size_t slash = pointer.find('/', start);
        if (slash == std::string_view::npos) slash = pointer.size();
        std::string token;
        for (std::size_t k = start; k < slash; ++k) {
            if (pointer[k] == '~' && k + 1 < slash) {
                token += pointer[k + 1] == '1' ? '/' : '~';
                ++k;
            } else {
                token += pointer[k];
            }
        }
        tokens.push_back(std::move(token));
        start = slash + 1;
    }
    return tokens;
}

}  // namespace

TextPosition positionOfOffset(std::string_view text, std::size_t offset) {
    TextPosition pos{1, 1};
    for (std::size_t k = 0; k < offset && k < text.size(); ++k) {
        if (text[k] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return pos;
}

TextPosition locateJsonPointer(std::string_view text, std::string_view pointer) {
    Scanner sc(text);
    sc.skipSpace();
    std::size_t best = sc.at();
    for (const std::string& token : splitPointer(pointer)) {
        const char open = sc.peek();
        std::optional<std::size_t> found;
        if (open == '{') {
            sc.eat('{');
            while (sc.peek() != '}' && sc.peek() != '\0') {
                auto key = sc.readString();
                if (!key || !sc.eat(':')) return positionOfOffset(text, best);
                // The parser keeps the last of repeated keys; so does this.
                if (*key == token) found = sc.at();
                if (!sc.skipValue()) break;
                // Leaving the loop keeps a match already found, even if the text after it is
                // broken.
                if (!sc.eat(',')) break;
            }
        } else if (open == '[') {
            std::size_t wanted = 0;
            try {
                wanted = std::stoul(token);
            } catch (...) {
                // A token that is not a number cannot index an array, so the answer stays at the
                // array itself.
                return positionOfOffset(text, best);
            }
            sc.eat('[');
            for (std::size_t index = 0; sc.peek() != ']' && sc.peek() != '\0'; ++index) {
                if (index == wanted) {
                    found = sc.at();
                    break;
                }
                if (!sc.skipValue() || !sc.eat(',')) break;
            }
        }
        // Also reached when the current value is a scalar. For "/a/5" in {"a":[1,2]} the result is
        // the array, at column 6.
        if (!found) break;
        best = *found;
        // The object scan has read past the match while looking for repeats, so go back before the
        // next token.
        sc.seek(best);
    }
    return positionOfOffset(text, best);
}

}  // namespace eng
