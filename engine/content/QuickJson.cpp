/*
 * Builds a json document from text by recursive descent: value looks at the next character and
 * hands over to object, array, string, literal or number, and objects and arrays call value again
 * for what they hold. The whole reader works on one cursor, p_, that moves forward through the
 * text and is compared with end_ before a character is read. A false result passes straight up
 * through the callers to parseJsonQuickly, with no message and no attempt to recover. Values are
 * written directly into their place in the output tree, so a declined text can leave a partly
 * filled document behind.
 */
#include "engine/content/QuickJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace eng {

using nlohmann::json;

namespace {

// Deeper files go to the library, which does not recurse.
constexpr int kMaxDepth = 512;

// A reading method starts with p_ on the first character of its construct and, on success, leaves
// it just past the last one. After a false result the position means nothing, so a caller must
// give up rather than try another reading.
class Reader {
public:
    Reader(std::string_view text, bool comments)
        : p_(text.data()), end_(text.data() + text.size()), comments_(comments) {}

    bool document(json& out) {
        if (!value(out, 0)) return false;
        // Only whitespace and permitted comments may follow the value: "1 2" stops at the 2 and is
        // declined.
        return skipSpace() && p_ == end_;
    }

private:
    // Whitespace and comments; false for a comment the library would refuse.
    bool skipSpace() {
        while (p_ < end_) {
            const char c = *p_;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++p_;
            } else if (c == '/') {
                if (!comments_ || end_ - p_ < 2) return false;
                if (p_[1] == '/') {
                    p_ += 2;
                    while (p_ < end_ && *p_ != '\n' && *p_ != '\r') ++p_;
                } else if (p_[1] == '*') {
                    p_ += 2;
                    for (;;) {
                        if (end_ - p_ < 2) return false;
                        if (p_[0] == '*' && p_[1] == '/') break;
                        ++p_;
                    }
                    p_ += 2;
                } else {
                    return false;
                }
            } else {
                return true;
            }
        }
        // Running out of text is not a failure here, so callers that need another character test
        // p_ against end_ themselves.
        return true;
    }

    bool literal(std::string_view word) {
        // The length is compared first, so the view never reaches past end_.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool value(json& into, int depth) {
        // The outermost value has depth 0 and members are one deeper, so depth 512 is still read
        // and 513 is declined before the call stack grows further.
        if (depth > kMaxDepth || !skipSpace() || p_ == end_) return false;
        switch (*p_) {
            case '{':
                return object(into, depth);
            case '[':
                return array(into, depth);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                into = std::move(s);
                return true;
            }
            case 't':
                into = true;
                return literal("true");
            case 'f':
                into = false;
                return literal("false");
            case 'n':
                into = nullptr;
                return literal("null");
            default:
                return number(into);
        }
    }

    // The members of an object or array, from its opening bracket past `close`;
    // `member` reads one and says whether it was well formed.
    template <class ReadMember>
    bool members(char close, ReadMember&& member) {
        ++p_;
        if (!skipSpace() || p_ == end_) return false;
        if (*p_ == close) {
            ++p_;
            return true;
        }
        // After a comma the loop demands another member, which is how "[1,]" is declined: value
        // meets the bracket, passes it to number, and number finds no digit.
        for (;;) {
            if (!member() || !skipSpace() || p_ == end_) return false;
            if (*p_ == close) {
                ++p_;
                return true;
            }
            if (*p_++ != ',') return false;
        }
    }

    bool object(json& into, int depth) {
        // Assigning a fresh object drops whatever a repeated key stored before:
        // {"a":{"x":1},"a":{"y":2}} leaves only y under a, not a merge of both.
        into = json::object();
        return members('}', [&] {
            if (!skipSpace() || p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!string(key) || !skipSpace() || p_ == end_ || *p_ != ':') return false;
            ++p_;
            // A repeated key takes the later value, as the library does.
            return value(into[std::move(key)], depth + 1);
        });
    }

    bool array(json& into, int depth) {
        into = json::array();
        return members(']', [&] {
            into.push_back(nullptr);  // read in place: no copy of the element's tree
            // The reference from back() stays valid during the call, because nested reads grow the
            // element and not this array.
            return value(into.back(), depth + 1);
        });
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool hex4(unsigned& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        // Builds the number one digit at a time, four bits each: "00e9" gives 0, 0, 14, then 14 *
        // 16 + 9 = 233.
        for (int i = 0; i < 4; ++i) {
            const int d = hex(p_[i]);
            if (d < 0) return false;
            out = out * 16 + static_cast<unsigned>(d);
        }
        p_ += 4;
        return true;
    }

    // Puts the high bits in the lead byte and six bits in each byte after it: 0xE9 becomes 0xC3
    // 0xA9. The caller passes no surrogates and nothing above 0x10FFFF, so four bytes are enough.
    static void appendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Length of the well-formed UTF-8 sequence at p_ (lead byte >= 0x80), 0 if it is not one.
    std::size_t utf8Length() const {
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const auto in = [](unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
        const std::ptrdiff_t left = end_ - p_;
        const unsigned char b0 = byte(0);
        // Lead bytes 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes,
        // an overlong form.
        if (in(b0, 0xC2, 0xDF)) return left >= 2 && in(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (in(b0, 0xE0, 0xEF)) {
            if (left < 3) return 0;
            // The second byte has a narrower range after two leads: 0xE0 needs at least 0xA0 to
            // rule out overlong forms, and 0xED at most 0x9F to rule out surrogates.
            const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (in(b0, 0xF0, 0xF4)) {
            if (left < 4) return 0;
            // Likewise 0xF0 needs at least 0x90 to rule out overlong forms, and 0xF4 at most 0x8F
            // to stay within 0x10FFFF.
            const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    bool string(std::string& out) {
        ++p_;  // opening quote
        for (;;) {
            // Copy the plain run up to the next quote, escape or byte needing a look.
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            // The run may be empty, as between two escapes in a row.
            out.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;  // control characters must be escaped
            if (c >= 0x80) {
                const std::size_t n = utf8Length();
                if (n == 0) return false;
                out.append(p_, n);
                p_ += n;
                continue;
            }
            if (!escape(out)) return false;
        }
    }

    bool escape(std::string& out) {
        // p_ is on the backslash, so two characters are needed: it and the letter that chooses the
        // escape.
        if (end_ - p_ < 2) return false;
        const char e = p_[1];
        p_ += 2;
        switch (e) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        unsigned cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Integers become unsigned (no sign) or signed (with '-') when they fit, and
    // doubles otherwise, as the library reads them.
    bool number(json& into) {
        const char* start = p_;
        const bool negative = p_ < end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !digit(*p_)) return false;
        // A leading zero ends the integer part. In "007" the number read is 0, and the caller then
        // declines the text because the next character is neither a comma nor a close.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (integer) {
            if (negative) {
                std::int64_t v = 0;
                // start still includes the minus sign, so the lowest 64-bit value fits without a
                // separate negation.
                if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    into = v;
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                // 18446744073709551615 still fits here; one more is out of range and falls through
                // to the double below.
                if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    into = v;
                    return true;
                }
            }
        }
        double d = 0;
        const auto r = std::from_chars(start, p_, d);
        // A value out of a double's range, such as 1e309, is reported through ec and declined.
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        into = d;
        return true;
    }

    // Points into the caller's text, which must outlive the reader and need not end in a null
    // character.
    const char* p_;
    const char* end_;
    bool comments_;
};

}  // namespace

// Each call has its own Reader and touches no shared state, which lets ParsedFiles::parse run it
// without holding its lock.
bool parseJsonQuickly(std::string_view text, nlohmann::json& out, bool comments) {
    Reader reader(text, comments);
    return reader.document(out);
}

}  // namespace eng
