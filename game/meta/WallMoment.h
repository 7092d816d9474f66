#pragma once
// Moments of the local wall clock as the gift timers store them: the decimal
// text of a signed 64-bit value, 100 ns ticks since 1 January 0001 converted to
// universal time, with the local-kind flag in the top bit (so a stored local
// moment reads as a negative number). Years are kept within 1..9999, so no
// clock value, however far off, overflows.
#include <cstdint>
#include <optional>
#include <string>

#include "game/services/LocalClock.h"

namespace game::wallmoment {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Ticks of a calendar date and time (no time zone), years clamped to 1..9999.
std::int64_t ticksOf(const LocalDateTime& at);
// The stored form of a local moment, given how far local time is ahead of universal time.
std::int64_t toBinary(std::int64_t localTicks, long long utcOffsetSeconds);
// Back to local ticks; a value without the local flag is taken as it stands.
std::int64_t localTicksFromBinary(std::int64_t binary, long long utcOffsetSeconds);
// The stored text read back; empty for anything that is not a whole decimal number.
std::optional<std::int64_t> parse(const std::string& text);

// The local clock now, in ticks and in the stored form.
std::int64_t nowTicks();
std::string nowText();
// What stands in for a missing moment: 1 March 1922.
std::int64_t missingMomentTicks();

}  // namespace game::wallmoment
