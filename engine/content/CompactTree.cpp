/*
 * Reads a ".level" text line by line into a JSON tree, and afterwards maps JSON pointers into that
 * tree back to places in the text. Each line is split into words plus an optional {...} block,
 * then handled as a group header, the level's name or an item. New nodes are appended to their
 * parent's "children", and each one leaves a mark with its pointer, line and columns. The lookup
 * picks the mark closest to the asked pointer, so a node added without a mark would be reported at
 * its parent's line. Reading stops at the first fault by throwing.
 */
#include "engine/content/CompactTree.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/content/ContentError.h"
#include "engine/content/QuickJson.h"

namespace eng {

using nlohmann::json;

namespace {

struct Word {
    std::string text;
    int column = 0;  // 1-based
};

struct Line {
    std::vector<Word> words;
    Word overrides;  // the {...} that ends an item line, if any
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Index one past the brace that closes the one at `open`, skipping strings; npos when open.
std::size_t closingBrace(std::string_view s, std::size_t open) {
    // Depth goes up at '{' and down at '}' outside strings. For {"a": "}"} the brace at index 7 is
    // inside a string, so the result is 10, one past the last brace.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (inString) {
            // A backslash hides the character after it, so an escaped quote does not end the
            // string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// A '#' or '{' has its special meaning only where a word would start, because a word runs on to
// the next space: "Fill#1" and "a{b" are plain words. Columns are byte offsets plus one.
Line splitLine(std::string_view s, int lineNo) {
    Line out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (isSpace(s[i])) {
            ++i;
            continue;
        }
        if (s[i] == '#') break;  // a comment to the end of the line
        if (s[i] == '{') {
            const std::size_t end = closingBrace(s, i);
            if (end == std::string_view::npos)
                throw CompactTreeError(lineNo, static_cast<int>(i) + 1,
                                       "the overrides that start here are not closed on this line");
            out.overrides = {std::string(s.substr(i, end - i)), static_cast<int>(i) + 1};
            // Only spaces or a comment may follow the closing brace. Anything else is an error, so
            // no word after the block is silently lost.
            std::size_t rest = end;
            while (rest < s.size() && isSpace(s[rest])) ++rest;
            if (rest < s.size() && s[rest] != '#')
                throw CompactTreeError(lineNo, static_cast<int>(rest) + 1,
                                       "the overrides end the line; found '" + std::string(s.substr(rest)) +
                                           "' after them");
            break;
        }
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        out.words.push_back({std::string(s.substr(start, i - start)), static_cast<int>(start) + 1});
    }
    return out;
}

double number(const Word& w, int lineNo, const char* what) {
    const char* begin = w.text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // The whole word must be used up, so "1.5x" fails, and the finite check turns down "inf",
    // "nan" and an overflowing "1e999".
    if (end == begin || *end != '\0' || !std::isfinite(v))
        throw CompactTreeError(lineNo, w.column, std::string("expected a number for ") + what + ", got '" + w.text + "'");
    return v;
}

// Three numbers from words[at]; `what` names them in a message.
json vector3(const std::vector<Word>& words, std::size_t at, int lineNo, const char* what) {
    if (words.size() < at + 3) {
        // Points at the first number that is there, or at the line's last word when none follows:
        // a line that ends in "rot" is reported at "rot". Callers pass at least two words, so
        // back() is valid.
        const int column = at < words.size() ? words[at].column : words.back().column;
        throw CompactTreeError(lineNo, column, std::string("expected three numbers for ") + what);
    }
    return json::array({number(words[at], lineNo, what), number(words[at + 1], lineNo, what),
                        number(words[at + 2], lineNo, what)});
}

}  // namespace

bool CompactTree::handles(std::string_view file) {
    constexpr std::string_view kExtension = ".level";
    // The size must be greater than the extension's, so a bare ".level" is not taken.
    return file.size() > kExtension.size() && file.substr(file.size() - kExtension.size()) == kExtension;
}

CompactTree CompactTree::read(std::string_view text) {
    CompactTree tree;
    tree.document_ = json::object();
    tree.document_["children"] = json::array();
    // The root's mark has the empty pointer and stays first. The "level" line updates it through
    // front(), and locate() starts from it, so marks_ must not be empty.
    tree.marks_.push_back({"", 1, 0, 0, 0, 0, {}});

    // Groups by their path ("Track", "A/B"), each with its JSON pointer.
    std::map<std::string, std::string> groups{{"", ""}};
    std::string group;  // where item lines go
    bool named = false;
    int lineNo = 0;

    // Nodes are found again by pointer each time. Pointers hold child indices and nodes are only
    // appended, so they stay right, while a kept json reference could dangle once a children array
    // grows.
    const auto nodeAt = [&tree](const std::string& pointer) -> json& {
        return tree.document_[json::json_pointer(pointer)];
    };
    const auto addChild = [&](const std::string& parent, json node) {
        json& children = nodeAt(parent)["children"];
        // The size before the push is the new node's index: the third child of the root gets
        // "/children/2".
        const std::string pointer = appendPointer(appendPointer(parent, "children"), children.size());
        children.push_back(std::move(node));
        return pointer;
    };

    std::size_t pos = 0;
    // With <=, an empty text or one that ends in a newline still yields a last empty line, which
    // is then skipped as having no words.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        const Line line = splitLine(raw, lineNo);
        const std::vector<Word>& w = line.words;
        if (w.empty()) {
            if (!line.overrides.text.empty())
                throw CompactTreeError(lineNo, line.overrides.column, "overrides need an item before them on the line");
            continue;
        }

        // [Group]: a header for the lines below it.
        if (w[0].text.front() == '[') {
            const std::string& h = w[0].text;
            if (h.back() != ']' || w.size() > 1 || !line.overrides.text.empty())
                throw CompactTreeError(lineNo, w[0].column, "a group header is one word in brackets, like [Track]");
            std::string path = h.substr(1, h.size() - 2);
            if (!path.empty() && (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos))
                throw CompactTreeError(lineNo, w[0].column, "a group path is names joined by '/', like [Track/Left]");
            std::string parent;
            std::size_t from = 0;
            // Walks the path from the outside in, so a parent is in the map before its child needs
            // it. "A/B" first gives sub "A", then sub "A/B" with the name "B" and parent "A".
            while (from < path.size()) {
                std::size_t slash = path.find('/', from);
                if (slash == std::string::npos) slash = path.size();
                const std::string sub = path.substr(0, slash);
                // Only headers enter this map, so an item that happens to be named "Track" is not
                // joined with [Track]. A repeated header adds no node and no mark, and errors keep
                // naming its first line.
                if (!groups.count(sub)) {
                    const std::string pointer =
                        addChild(groups[parent], json{{"name", path.substr(from, slash - from)}, {"children", json::array()}});
                    groups[sub] = pointer;
                    tree.marks_.push_back({pointer, lineNo, w[0].column, w[0].column, w[0].column, 0, {}});
                }
                parent = sub;
                from = slash + 1;
            }
            // "[]" has an empty path, skips the loop above and selects the root again.
            group = path;
            continue;
        }

        // level NAME: the root's name.
        if (w[0].text == "level") {
            if (w.size() != 2 || !line.overrides.text.empty())
                throw CompactTreeError(lineNo, w[0].column, "'level' takes one word: the level's name");
            if (named) throw CompactTreeError(lineNo, w[0].column, "the level is named twice");
            named = true;
            tree.document_["name"] = w[1].text;
            tree.marks_.front().line = lineNo;
            continue;
        }

        // template name x y z [rot x y z] [scale x y z] [{overrides}]
        if (w.size() < 2) throw CompactTreeError(lineNo, w[0].column, "expected a template, a name and a position");
        json node = {{"template", w[0].text}};
        if (w[1].text != "-") node["name"] = w[1].text;
        json transform = {{"position", vector3(w, 2, lineNo, "the position")}};
        // Each option is a keyword and three numbers, hence the step of 4: "rot" at word 5 uses
        // words 6 to 8, and "scale" may follow at 9. vector3 throws when numbers are missing, so
        // the step cannot jump over a short option.
        for (std::size_t i = 5; i < w.size(); i += 4) {
            const std::string& key = w[i].text;
            const char* field = key == "rot" ? "rotation" : key == "scale" ? "scale" : nullptr;
            if (!field)
                throw CompactTreeError(lineNo, w[i].column,
                                       "unknown word '" + key + "' after the position; an item takes 'rot x y z', "
                                       "'scale x y z' and {overrides}");
            if (transform.contains(field))
                throw CompactTreeError(lineNo, w[i].column, "'" + key + "' is given twice");
            transform[field] = vector3(w, i + 1, lineNo, key == "rot" ? "the rotation" : "the scale");
        }
        node["transform"] = std::move(transform);
        Mark mark{"", lineNo, w[0].column, w[1].column, w[2].column, 0, {}};
        if (!line.overrides.text.empty()) {
            json overrides;
            // When the quick parser does not take the text, the full one tries it with comments
            // allowed and exceptions off. Bad syntax then comes back as a discarded value, which
            // is turned into an error with a line below.
            if (!parseJsonQuickly(line.overrides.text, overrides))
                overrides = json::parse(line.overrides.text, nullptr, false, true);
            if (overrides.is_discarded())
                throw CompactTreeError(lineNo, line.overrides.column, "the overrides are not valid JSON");
            node["overrides"] = std::move(overrides);
            mark.overridesColumn = line.overrides.column;
            mark.overrides = line.overrides.text;
        }
        // The mark is finished last because the pointer depends on the index the node gets in its
        // parent.
        mark.pointer = addChild(groups[group], std::move(node));
        tree.marks_.push_back(std::move(mark));
    }
    return tree;
}

TextPosition CompactTree::locate(std::string_view pointer) const {
    const Mark* best = &marks_.front();
    for (const Mark& m : marks_) {
        // The prefix must end at a token boundary, or the mark "/children/1" would also claim
        // "/children/10".
        const bool within = pointer.substr(0, m.pointer.size()) == m.pointer &&
                            (pointer.size() == m.pointer.size() || pointer[m.pointer.size()] == '/');
        // The longest match wins, so a value inside a group's item is reported at the item's line
        // and not at the group's header.
        if (within && m.pointer.size() >= best->pointer.size()) best = &m;
    }
    const std::string_view rest = pointer.substr(best->pointer.size());
    const auto startsWith = [&rest](std::string_view key) {
        return rest.substr(0, key.size()) == key && (rest.size() == key.size() || rest[key.size()] == '/');
    };
    // The root's mark has no template column and falls back to column 1.
    TextPosition at{best->line, best->templateColumn ? best->templateColumn : 1};
    if (startsWith("/name")) at.column = best->nameColumn;
    if (startsWith("/transform")) at.column = best->positionColumn;
    if (startsWith("/overrides") && !best->overrides.empty()) {
        const TextPosition inside = locateJsonPointer(best->overrides, rest.substr(std::string_view("/overrides").size()));
        // The block sits on one line, so the inner column only shifts along it. Both columns count
        // from 1, hence the minus one: a block at column 40 with the value at its column 5 gives
        // 44.
        at.column = best->overridesColumn + (inside.column > 0 ? inside.column - 1 : 0);
    }
    return at;
}

}  // namespace eng
