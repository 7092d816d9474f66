/*
 * Converts between calendar time, local ticks and the signed number that timers store. Writing
 * runs from the clock through ticksOf and toBinary to text; reading runs through parse and
 * localTicksFromBinary. The low 62 bits hold the ticks and the top bit marks a local moment. Both
 * directions need the offset from universal time, and results in local ticks are clamped to the
 * calendar's range.
 */
#include "game/meta/WallMoment.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace game::wallmoment {

namespace {

constexpr std::uint64_t kLocalFlag = 0x8000000000000000ull;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000ll;
constexpr std::int64_t kTicksPerDay = 86400 * kTicksPerSecond;
constexpr std::int64_t kMaxTicks = 3155378975999999999ll;  // the last tick of 31 December 9999

// Days since 1 January 0001 of a proleptic Gregorian date.
std::int64_t daysOf(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at the end of its year. For 1 January
    // 0001, y is 0, mp is 10 and doy is 306, which gives day 0 after the final subtraction.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Days from 1 March of year 0 to 1 January 0001 are 306.
    return era * 146097 + doe - 306;
}

}  // namespace

std::int64_t ticksOf(const LocalDateTime& at) {
    // Each part is clamped by itself, without regard to the month's length: 31 February 2023
    // carries over to 3 March.
    const int year = std::clamp(at.year, 1, 9999);
    const int month = std::clamp(at.month, 1, 12);
    const int day = std::clamp(at.day, 1, 31);
    const std::int64_t seconds = std::clamp(at.hour, 0, 23) * 3600ll + std::clamp(at.minute, 0, 59) * 60ll +
                                 std::clamp(at.second, 0, 59);
    return std::clamp(daysOf(year, month, day) * kTicksPerDay + seconds * kTicksPerSecond, std::int64_t{0}, kMaxTicks);
}

std::int64_t toBinary(std::int64_t localTicks, long long utcOffsetSeconds) {
    std::int64_t ticks = localTicks - utcOffsetSeconds * kTicksPerSecond;
    // A local moment early on the first day can fall before tick 0 in universal time. Adding 2^62
    // keeps it within the 62 tick bits: local tick 0 at an offset of 3600 s is stored as 2^62 -
    // 36,000,000,000.
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalFlag);
}

std::int64_t localTicksFromBinary(std::int64_t binary, long long utcOffsetSeconds) {
    const std::uint64_t bits = static_cast<std::uint64_t>(binary);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (bits & kLocalFlag) {
        // Undoes that wrap. Values within a day of 2^62 lie far above the last tick of year 9999,
        // so no real date is mistaken for a wrapped one.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        ticks += utcOffsetSeconds * kTicksPerSecond;
    }
    return std::clamp(ticks, std::int64_t{0}, kMaxTicks);
}

std::optional<std::int64_t> parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll reports overflow through errno but never clears it, so an old error would reject
    // good text. The end check refuses trailing characters such as "12abc".
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::int64_t nowTicks() { return ticksOf(LocalClock::now()); }

std::string nowText() { return std::to_string(toBinary(nowTicks(), LocalClock::utcOffsetSeconds())); }

std::int64_t missingMomentTicks() { return ticksOf({1922, 3, 1, 0, 0, 0}); }

}  // namespace game::wallmoment
