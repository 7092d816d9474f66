#include "game/services/AdInventory.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Time.h"

namespace game {

namespace {
// Keeps a zero-length load or retry from turning advance() into an endless loop.
constexpr float kShortestStep = 0.01f;
}  // namespace

std::optional<AdAvailability> parseAdAvailability(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "always") return AdAvailability::Always;
    if (lower == "never") return AdAvailability::Never;
    if (lower == "flaky") return AdAvailability::Flaky;
    return std::nullopt;
}

AdInventory::AdInventory(AdInventorySettings settings, std::uint64_t seed) : settings_(settings), random_(seed) {
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0f, 1.0f);
    settings_.loadSeconds = std::max(settings_.loadSeconds, kShortestStep);
    settings_.retrySeconds = std::max(settings_.retrySeconds, kShortestStep);
    if (settings_.mode == AdAvailability::Flaky) startLoading();
}

bool AdInventory::ready() const {
    switch (settings_.mode) {
        case AdAvailability::Always: return true;
        case AdAvailability::Never: return false;
        case AdAvailability::Flaky: return state_ == State::Ready;
    }
    return false;
}

void AdInventory::advance(float seconds) {
    if (settings_.mode != AdAvailability::Flaky || seconds <= 0) return;
    timer_ -= seconds;
    // A long frame may finish a load, wait out a retry and finish the next load.
    // Frame times summed in floats fall a hair short of a deadline: count that as reached.
    while (state_ != State::Ready && timer_ <= eng::kTimeEpsilon) {
        if (state_ == State::Waiting) {
            const double carry = timer_;
            startLoading();
            timer_ += carry;
            continue;
        }
        // 53 random bits as a fraction in [0, 1): a fill rate of 1 always succeeds.
        const double draw = static_cast<double>(random_.next() >> 11) * 0x1.0p-53;
        if (draw < settings_.fillRate) {
            state_ = State::Ready;
            timer_ = 0;
            ++succeeded_;
        } else {
            state_ = State::Waiting;
            timer_ += settings_.retrySeconds;
            ++failed_;
        }
    }
}

bool AdInventory::take() {
    if (!ready()) return false;
    if (settings_.mode == AdAvailability::Flaky) startLoading();
    return true;
}

void AdInventory::startLoading() {
    state_ = State::Loading;
    timer_ = settings_.loadSeconds;
}

}  // namespace game
