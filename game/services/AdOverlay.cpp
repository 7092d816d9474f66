/*
 * Counts one advert down and settles its outcome once; after that advance, close and skip change
 * nothing, so a second button press cannot alter the result.
 */
#include "game/services/AdOverlay.h"

#include <algorithm>
#include <cmath>

namespace game {

const char* adKindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

const char* adOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Showing: return "showing";
        case AdOutcome::Watched: return "watched";
        case AdOutcome::Skipped: return "skipped";
    }
    return "unknown";
}

AdOverlay::AdOverlay(AdKind kind, std::string placement, float countdownSeconds)
    : kind_(kind), placement_(std::move(placement)), remaining_(std::max(countdownSeconds, 0.0f)) {}

void AdOverlay::advance(float unscaledSeconds) {
    if (finished() || unscaledSeconds <= 0) return;
    remaining_ = std::max(remaining_ - unscaledSeconds, 0.0f);
    // Frame times summed in floats fall a hair short of the countdown; count that as the end.
    if (remaining_ < 1e-5f) remaining_ = 0;
}

// Rounds up, so 4.2 s left shows 5; the small offset keeps 4.000001 s, a float leftover, from
// showing as 5 too.
int AdOverlay::secondsShown() const { return static_cast<int>(std::ceil(remaining_ - 1e-5f)); }

bool AdOverlay::close() {
    if (finished()) return false;
    if (!canClose()) return false;
    finish();
    return true;
}

void AdOverlay::skip() {
    if (!finished()) finish();
}

// The time left alone decides: an interstitial closed early counts as Skipped, a skip after the
// countdown as Watched.
void AdOverlay::finish() { outcome_ = countdownOver() ? AdOutcome::Watched : AdOutcome::Skipped; }

}  // namespace game
