/*
 * Turns an InputEvent into one line of text and back. Both directions use the same name table and
 * the same order of fields for a type, so a change to one function needs the matching change in
 * the other. The writer appends the fields to the type's name; the parser splits the line into
 * words, finds the type by the first, and checks the word count before it reads the rest. Nothing
 * is kept between calls.
 */
#include "engine/input/InputEvent.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace eng {

namespace {

struct TypeName {
    InputEvent::Type type;
    const char* name;
};
// Read both ways: toText looks up the name, parseInputEvent the type. A changed name makes scripts
// saved with the old one unreadable, and a type without a row is written as "?", which the parser
// rejects as unknown.
constexpr TypeName kTypeNames[] = {
    {InputEvent::Type::TouchDown, "touch-down"},   {InputEvent::Type::TouchMove, "touch-move"},
    {InputEvent::Type::TouchUp, "touch-up"},       {InputEvent::Type::TouchCancel, "touch-cancel"},
    {InputEvent::Type::MouseMove, "mouse-move"},   {InputEvent::Type::MouseDown, "mouse-down"},
    {InputEvent::Type::MouseUp, "mouse-up"},       {InputEvent::Type::KeyDown, "key-down"},
    {InputEvent::Type::KeyUp, "key-up"},           {InputEvent::Type::Screen, "screen"},
};

const char* nameOf(InputEvent::Type type) {
    for (auto& t : kTypeNames)
        if (t.type == type) return t.name;
    return "?";
}

// %.9g keeps every float exactly, so a replay sees the positions it recorded.
std::string number(float v) {
    // The longest result has 15 characters, as in -1.23456789e-38, so 32 bytes leave room to
    // spare.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The words are views into `line`, so its text must outlive them. Runs of blanks make no empty
// words: "key-up  Escape" followed by a carriage return gives two.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Blanks at the end of the line leave j equal to i, and no word is added.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// "nan" and "inf" read as numbers too, but no position or size is one.
constexpr int kMaxScreenSide = 65536;  // pixels

// The number must fill the whole word: for "12px" from_chars stops at the p and the word is
// refused. `out` may already hold 12 by then, so use it only after a true result.
bool toFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
// "1.5" fails because reading stops at the point, and a value too large for int fails through ec.
bool toInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string toText(const InputEvent& e) {
    std::string out = nameOf(e.type);
    using T = InputEvent::Type;
    switch (e.type) {
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
            out += " " + std::to_string(e.id) + " " + number(e.position.x) + " " + number(e.position.y);
            break;
        case T::TouchCancel:
            out += " " + std::to_string(e.id);
            break;
        case T::MouseMove:
            out += " " + number(e.position.x) + " " + number(e.position.y);
            break;
        case T::MouseDown:
        case T::MouseUp: {
            // The id holds the enum's value as an int. One without a name gives null, which must
            // not reach the std::string, so "?" takes its place.
            const char* b = enumNames(MouseButton{}).nameOf(e.id);
            out += std::string(" ") + (b ? b : "?") + " " + number(e.position.x) + " " + number(e.position.y);
            break;
        }
        case T::KeyDown:
        case T::KeyUp: {
            const char* k = enumNames(Key{}).nameOf(e.id);
            out += std::string(" ") + (k ? k : "?");
            break;
        }
        case T::Screen:
            out += " " + number(e.position.x) + " " + number(e.position.y);
            break;
    }
    return out;
}

std::optional<InputEvent> parseInputEvent(std::string_view line, std::string& error) {
    const auto w = words(line);
    if (w.empty()) {
        error = "empty event";
        return std::nullopt;
    }
    InputEvent e;
    bool known = false;
    // The names differ, so at most one row matches and the loop needs no early exit.
    for (auto& t : kTypeNames)
        if (w[0] == t.name) {
            e.type = t.type;
            known = true;
        }
    if (!known) {
        error = "unknown event '" + std::string(w[0]) + "'";
        return std::nullopt;
    }
    using T = InputEvent::Type;
    // `n` counts the event's name as well: 4 means the name and three fields. It has to pass
    // before any w[1] or later is read, as indexing the vector checks nothing.
    auto expect = [&](std::size_t n, const char* shape) {
        if (w.size() == n) return true;
        error = "'" + std::string(w[0]) + "' takes " + shape;
        return false;
    };
    // Reads the words `at` and `at + 1` straight into the event. A failure may leave it half
    // filled, which does no harm because the caller then returns nothing.
    auto position = [&](std::size_t at) {
        if (toFloat(w[at], e.position.x) && toFloat(w[at + 1], e.position.y)) return true;
        error = "bad position '" + std::string(w[at]) + " " + std::string(w[at + 1]) + "'";
        return false;
    };
    switch (e.type) {
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
            if (!expect(4, "a finger id and a position (x y)")) return std::nullopt;
            if (!toInt(w[1], e.id) || e.id < 0) {
                error = "bad finger id '" + std::string(w[1]) + "' (expected an integer 0 or more)";
                return std::nullopt;
            }
            if (!position(2)) return std::nullopt;
            break;
        case T::TouchCancel:
            if (!expect(2, "a finger id")) return std::nullopt;
            if (!toInt(w[1], e.id) || e.id < 0) {
                error = "bad finger id '" + std::string(w[1]) + "' (expected an integer 0 or more)";
                return std::nullopt;
            }
            break;
        case T::MouseMove:
        case T::Screen:
            if (!expect(3, "two numbers")) return std::nullopt;
            // Runs before the size test below: a NaN would make each of those comparisons false
            // and slip through, but toFloat has refused it by then.
            if (!position(1)) return std::nullopt;
            // The size is taken as whole pixels: it must fit an int.
            if (e.type == T::Screen && (e.position.x < 1 || e.position.y < 1 || e.position.x > kMaxScreenSide ||
                                        e.position.y > kMaxScreenSide)) {
                error = "screen size must be at least 1x1 and at most " + std::to_string(kMaxScreenSide) + "x" +
                        std::to_string(kMaxScreenSide);
                return std::nullopt;
            }
            break;
        case T::MouseDown:
        case T::MouseUp: {
            if (!expect(4, "a button (Left, Right, Middle) and a position (x y)")) return std::nullopt;
            auto b = enumNames(MouseButton{}).valueOf(w[1]);
            if (!b) {
                error = "unknown mouse button '" + std::string(w[1]) + "' (expected " +
                        enumNames(MouseButton{}).list() + ")";
                return std::nullopt;
            }
            e.id = *b;
            if (!position(2)) return std::nullopt;
            break;
        }
        case T::KeyDown:
        case T::KeyUp: {
            if (!expect(2, "a key name")) return std::nullopt;
            auto k = enumNames(Key{}).valueOf(w[1]);
            if (!k) {
                error = "unknown key '" + std::string(w[1]) + "'";
                return std::nullopt;
            }
            e.id = *k;
            break;
        }
    }
    return e;
}

}  // namespace eng
