/*
 * Changes object positions inside JSON text while keeping the rest of it, comments and layout
 * included. Each edit is found in the text through its JSON pointer and noted as a range of the
 * original; the ranges are then replaced from back to front. The same edits are made on a parsed
 * copy, and the result is returned only if it reads back equal to that copy. The document must be
 * the parsed form of the text and must contain each pointer, because at() throws on one that is
 * missing.
 */
#include "app/JsonPositionEdit.h"

#include <algorithm>
#include <cstdio>

#include "engine/content/JsonLocation.h"

namespace app {

namespace {

// The end is one past the last replaced character. With begin equal to end nothing is removed and
// the new text is inserted.
struct TextEdit {
    std::size_t begin = 0, end = 0;  // replaced range of the original text
    std::string with;
};

std::size_t offsetOf(const std::string& text, eng::TextPosition at) {
    std::size_t offset = 0;
    for (int line = 1; line < at.line && offset < text.size(); ++offset)
        if (text[offset] == '\n') ++line;
    return std::min(text.size(), offset + static_cast<std::size_t>(std::max(0, at.column - 1)));
}

std::string positionText(const eng::Vec3& p) {
    return "[" + contentNumber(p.x) + ", " + contentNumber(p.y) + ", " + contentNumber(p.z) + "]";
}

// The value at `pointer` starts with `open`; its offset, or none.
std::optional<std::size_t> valueStart(const std::string& text, const std::string& pointer, char open) {
    // Checking the first character catches a position that does not lead to the kind of value
    // expected, before anything is cut there.
    const std::size_t at = offsetOf(text, eng::locateJsonPointer(text, pointer));
    if (at >= text.size() || text[at] != open) return std::nullopt;
    return at;
}

}  // namespace

// Writes at most four decimals and drops what is not needed: 1.5 gives "1.5", 2 goes from "2.0000"
// through "2." to "2", and -0.00001 rounds to "-0.0000" and ends as "0". The decimal point stops
// the zero trimming, so 100 keeps its zeros.
std::string contentNumber(float v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(v));
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::optional<std::string> applyPositionEdits(const std::string& text, const nlohmann::json& document,
                                              const std::vector<PositionEdit>& edits, std::string& error) {
    std::vector<TextEdit> changes;
    nlohmann::json expected = document;
    for (const PositionEdit& edit : edits) {
        const nlohmann::json::json_pointer where(edit.pointer);
        const nlohmann::json& object = document.at(where);
        const std::string position = positionText(edit.position);
        // The copy takes the rounded numbers parsed from the new text, not the raw floats, or the
        // comparison at the end would fail on rounding. The brackets also create a transform that
        // is not there yet.
        expected[where]["transform"]["position"] = nlohmann::json::parse(position);

        const auto transform = object.find("transform");
        if (transform != object.end() && transform->contains("position")) {
            const std::string at = edit.pointer + "/transform/position";
            const auto begin = valueStart(text, at, '[');
            // The numbers of a position hold no brackets, so the first one found closes the array.
            const std::size_t end = begin ? text.find(']', *begin) : std::string::npos;
            if (!begin || end == std::string::npos) {
                error = "cannot find the position of " + edit.pointer + " in the text";
                return std::nullopt;
            }
            changes.push_back({*begin, end + 1, position});
        } else if (transform != object.end()) {
            const auto brace = valueStart(text, edit.pointer + "/transform", '{');
            if (!brace) {
                error = "cannot find the transform of " + edit.pointer + " in the text";
                return std::nullopt;
            }
            // The new member goes right after the brace, so a comma is needed only if others
            // follow: {} becomes {"position": [1, 2, 3]} with none.
            const std::string rest = transform->empty() ? "" : ", ";
            changes.push_back({*brace + 1, *brace + 1, "\"position\": " + position + rest});
        } else {
            const auto brace = valueStart(text, edit.pointer, '{');
            if (!brace) {
                error = "cannot find the object " + edit.pointer + " in the text";
                return std::nullopt;
            }
            const std::string rest = object.empty() ? "" : ", ";
            changes.push_back({*brace + 1, *brace + 1, "\"transform\": {\"position\": " + position + "}" + rest});
        }
    }

    // From the back, so the offsets of the edits still to come stay valid.
    std::sort(changes.begin(), changes.end(), [](const TextEdit& a, const TextEdit& b) { return a.begin > b.begin; });
    std::string out = text;
    for (const TextEdit& c : changes) out.replace(c.begin, c.end - c.begin, c.with);

    // Comments are ignored here because the text may hold them. Comparing the whole document also
    // refuses an edit that landed in the wrong place.
    const nlohmann::json reread = nlohmann::json::parse(out, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (reread.is_discarded() || reread != expected) {
        error = "the edited text does not read back as intended; the file is left as it was";
        return std::nullopt;
    }
    return out;
}

}  // namespace app
