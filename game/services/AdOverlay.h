#pragma once
// The in-game "advert": a full-screen overlay with a countdown, run on unscaled
// time so a paused game does not stop it.
//   Rewarded:     the close button works only once the countdown has ended; that
//                 close earns the reward. Skipping earlier ends it with nothing.
//   Interstitial: closes at any time; nothing depends on how it ends.
#include <string>

namespace game {

enum class AdKind { Interstitial, Rewarded };
enum class AdOutcome { Showing, Watched, Skipped };

const char* adKindName(AdKind kind);        // "interstitial", "rewarded"
const char* adOutcomeName(AdOutcome outcome);  // "showing", "watched", "skipped"

class AdOverlay {
public:
    AdOverlay(AdKind kind, std::string placement, float countdownSeconds);

    void advance(float unscaledSeconds);

    AdKind kind() const { return kind_; }
    const std::string& placement() const { return placement_; }
    float remaining() const { return remaining_; }
    // Whole seconds for the countdown label: 5 at the start of a 5 s advert, 0 at its end.
    int secondsShown() const;
    bool countdownOver() const { return remaining_ <= 0; }
    bool canClose() const { return kind_ == AdKind::Interstitial || countdownOver(); }

    // The close button; refused (false) while a rewarded countdown runs.
    bool close();
    // The skip button: ends the advert now; before the end of the countdown it earns nothing.
    void skip();

    bool finished() const { return outcome_ != AdOutcome::Showing; }
    AdOutcome outcome() const { return outcome_; }
    bool rewardEarned() const { return kind_ == AdKind::Rewarded && outcome_ == AdOutcome::Watched; }

private:
    void finish();

    AdKind kind_;
    std::string placement_;
    float remaining_;
    AdOutcome outcome_ = AdOutcome::Showing;
};

}  // namespace game
