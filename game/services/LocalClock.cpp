/*
 * Gives the local date and time from a replaceable source or, without one, from the machine's
 * clock plus an offset. The offset enters only in machineLocal, so now ignores it while a source
 * is set.
 */
#include "game/services/LocalClock.h"

#include <ctime>
#include <utility>

namespace game {

namespace {
LocalClock::Source& source() {
    static LocalClock::Source s;
    return s;
}
long long& offset() {
    static long long seconds = 0;
    return seconds;
}
std::tm machineLocal() {
    // Shifted before the conversion, so day, month and daylight-saving changes come out right.
    const std::time_t t = std::time(nullptr) + static_cast<std::time_t>(offset());
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}
}  // namespace

LocalDateTime LocalClock::now() {
    const Source& s = source();
    return s ? s() : machineNow();
}

LocalClock::Source LocalClock::setSource(Source next) { return std::exchange(source(), std::move(next)); }

LocalDateTime LocalClock::machineNow() {
    const std::tm local = machineLocal();
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void LocalClock::setOffsetSeconds(long long seconds) { offset() = seconds; }

long long LocalClock::offsetSeconds() { return offset(); }

long long LocalClock::utcOffsetSeconds() {
    if (source()) return 0;
    return static_cast<long long>(machineLocal().tm_gmtoff);
}

}  // namespace game
