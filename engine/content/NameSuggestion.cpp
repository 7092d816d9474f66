#include "engine/content/NameSuggestion.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string closestName(std::string_view typo, const std::vector<std::string>& known) {
    const std::size_t limit = std::max<std::size_t>(1, std::min<std::size_t>(3, typo.size() / 3));
    std::string best;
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
