/*
 * Keeps problems in a function-local static list, created on first use, so callers need no set-up;
 * all() returns the live list, which clear() empties.
 */
#include "game/flow/ContentProblems.h"

#include "engine/core/Log.h"

namespace game::ContentProblems {

namespace {
std::vector<std::string>& problems() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

void report(const std::string& problem) {
    eng::log::error(problem);
    keep(problem);
}

void keep(const std::string& problem) { problems().push_back(problem); }

const std::vector<std::string>& all() { return problems(); }

void clear() { problems().clear(); }

}  // namespace game::ContentProblems
