/*
 * Finds the known name nearest to a mistyped one and phrases it as a hint for error messages. Each
 * candidate is scored by edit distance, and one that is too far off gives an empty string, which
 * didYouMean() turns into no hint at all.
 */
#include "engine/content/NameSuggestion.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Edits (insert, delete, change, swap of neighbours) between two names, ignoring case.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (sameLetter(a[i - 1], b[j - 1]) ? 0 : 1)});
            // Swapped neighbours cost one edit instead of two changes, so "naem" is 1 away from
            // "name".
            if (i > 1 && j > 1 && sameLetter(a[i - 1], b[j - 2]) && sameLetter(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string closestName(std::string_view typo, const std::vector<std::string>& known) {
    // Longer names may differ more: a four-letter typo allows 2 edits, a three-letter one only 1.
    const std::size_t limit = typo.size() <= 3 ? 1 : typo.size() <= 7 ? 2 : 3;
    std::string best;
    // Starting one above the limit makes the strict comparison below refuse names beyond it; on a
    // tie the earlier name stays.
    std::size_t bestDistance = limit + 1;
    for (const std::string& name : known) {
        const std::size_t d = editDistance(typo, name);
        if (d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    return best;
}

std::string didYouMean(std::string_view typo, const std::vector<std::string>& known) {
    const std::string near = closestName(typo, known);
    return near.empty() ? std::string() : " (did you mean '" + near + "'?)";
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out.empty() ? std::string("none") : out;
}

}  // namespace eng
