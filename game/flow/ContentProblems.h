#pragma once
// Content faults found while the game runs (a level file that is missing, a link
// of the game scene that does not resolve). Each is logged as an error when it is
// found and kept here, so the app can stop a headless run with a failing status
// instead of playing an empty track for ever.
#include <string>
#include <vector>

namespace game::ContentProblems {

// Logs the problem as an error and keeps it.
void report(const std::string& problem);
// Keeps a problem that has been logged already.
void keep(const std::string& problem);
// Every problem reported since the last clear, in order.
const std::vector<std::string>& all();
// Forgets them (a fresh process state for tests).
void clear();

}  // namespace game::ContentProblems
