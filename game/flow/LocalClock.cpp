/*
 * Answers the local date and time from one process-wide source, falling back to the machine's
 * clock while that source is empty.
 */
#include "game/flow/LocalClock.h"

#include <ctime>
#include <utility>

namespace game {

namespace {
LocalClock::Source& source() {
    static LocalClock::Source s;
    return s;
}
}  // namespace

LocalDateTime LocalClock::now() {
    const Source& s = source();
    return s ? s() : machineNow();
}

LocalClock::Source LocalClock::setSource(Source next) { return std::exchange(source(), std::move(next)); }

LocalDateTime LocalClock::machineNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace game
