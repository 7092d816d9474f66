#include "engine/content/ContentPath.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool isInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin(), c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        // A trailing separator on the root shows up as an empty element.
        if (r->empty()) continue;
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The real place of `root / relative` when the root is canonical: the path itself
// when no part of `relative` is a symbolic link (a missing part ends the walk, as
// nothing below it can be a link), otherwise what weakly_canonical makes of it.
// Looking at the few parts below the root is much cheaper than canonicalising
// the whole path from "/" for every file a level loads.
fs::path realPlace(const fs::path& root, const fs::path& relative, std::error_code& ec) {
    fs::path at = root;
    for (const fs::path& part : relative) {
        at /= part;
        const fs::file_status st = fs::symlink_status(at, ec);
        if (st.type() == fs::file_type::not_found) break;
        if (ec || fs::is_symlink(st)) return fs::weakly_canonical(root / relative, ec);
    }
    ec.clear();
    return root / relative;
}

}  // namespace

fs::path canonicalContentRoot(const fs::path& root) {
    if (root.empty()) return {};
    std::error_code ec;
    fs::path abs = fs::absolute(root, ec);
    if (ec) return root;
    fs::path canon = fs::weakly_canonical(abs, ec);
    return ec ? abs.lexically_normal() : canon;
}

ResolvedPath resolveContentPath(const fs::path& root, std::string_view requested) {
    ResolvedPath out;
    auto refuse = [&](std::string why) {
        out.problem = std::move(why);
        return out;
    };
    if (root.empty()) return refuse("no content root is set");
    if (requested.empty()) return refuse("the path is empty");
    if (requested.find('\0') != std::string_view::npos) return refuse("the path contains a NUL character");
    if (requested.find('\\') != std::string_view::npos) return refuse("use '/' between folders, not '\\'");
    if (requested.front() == '/' ||
        (requested.size() >= 2 && std::isalpha(static_cast<unsigned char>(requested[0])) && requested[1] == ':'))
        return refuse("absolute paths are refused; give a path relative to the content root");

    // Lexical pass: "." goes, ".." eats the previous folder but may not climb out.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= requested.size()) {
        const std::size_t slash = std::min(requested.find('/', start), requested.size());
        const std::string_view part = requested.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return refuse("the path climbs out of the content root");
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return refuse("the path names the content root itself, not a file");
    std::string key;
    for (auto p : parts) {
        if (!key.empty()) key += '/';
        key += p;
    }

    std::vector<std::string> candidates{key};
    // A level may be written in the compact form, "levels/L1.level".
    if (!endsWith(key, ".json") && !endsWith(key, ".level")) {
        candidates.push_back(key + ".json");
        candidates.push_back(key + ".level");
    }

    std::error_code ec;
    if (!fs::is_directory(root, ec)) return refuse("the content root '" + root.string() + "' is not a folder");
    for (const std::string& candidate : candidates) {
        // Symbolic links are followed before the containment check, so a link
        // inside the root that points elsewhere is caught here.
        const fs::path real = realPlace(root, fs::path(candidate), ec);
        if (ec) continue;
        if (!isInside(root, real)) return refuse("the path '" + candidate + "' leaves the content root");
        if (fs::is_regular_file(real, ec)) {
            out.key = candidate;
            out.file = real;
            return out;
        }
    }
    out.missing = true;
    std::string why = "no content file '" + candidates[0] + "'";
    if (candidates.size() > 1) why += " (nor '" + candidates[1] + "')";
    return refuse(why);
}

bool isContentFile(const fs::path& file) {
    const fs::path extension = file.extension();
    return extension == ".json" || extension == ".level";
}

}  // namespace eng
