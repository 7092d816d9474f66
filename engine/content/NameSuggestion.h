#pragma once
// "did you mean" hints for misspelt type and field names.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The known name closest to `typo` when it is near enough to be a slip of the
// keyboard (a couple of edits); empty otherwise.
std::string closestName(std::string_view typo, const std::vector<std::string>& known);

// " (did you mean 'size'?)" or "".
std::string didYouMean(std::string_view typo, const std::vector<std::string>& known);

std::string joinNames(const std::vector<std::string>& names);

}  // namespace eng
