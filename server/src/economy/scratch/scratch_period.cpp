/*
 * Maps an instant to one of three periods of the local day and back to the instant that period
 * began. Boundaries are seconds since local midnight, with the date and midnight taken from the
 * time zone.
 */
#include "server/src/economy/scratch/scratch_period.h"

#include <stdexcept>

namespace QuizServer {
namespace {

constexpr int64_t kNoon = 12 * 3600;
constexpr int64_t kEvening = 18 * 3600;

}  // namespace

ScratchPeriod ScratchPeriodAt(const std::string& localDate, int64_t secondsOfDay) {
    if (secondsOfDay < 0 || secondsOfDay >= kSecondsPerDay) {
        throw std::invalid_argument("a time of day lies within one day");
    }
    // A boundary belongs to the later period: 43199 gives 0, 43200 gives 1 and 64800 gives 2.
    const int index = secondsOfDay < kNoon ? 0 : (secondsOfDay < kEvening ? 1 : 2);
    return {localDate, index};
}

int64_t ScratchPeriodEnd(int index) {
    switch (index) {
        case 0:
            return kNoon;
        case 1:
            return kEvening;
        case 2:
            return kSecondsPerDay;
        default:
            throw std::invalid_argument("a day has three scratch periods");
    }
}

ScratchPeriod ScratchPeriodOf(const TimeZone& timeZone, int64_t unixSeconds) {
    return ScratchPeriodAt(timeZone.DateText(unixSeconds), timeZone.SecondsIntoDay(unixSeconds));
}

int64_t ScratchPeriodStart(const TimeZone& timeZone, int64_t unixSeconds) {
    const int index = ScratchPeriodOf(timeZone, unixSeconds).index;
    // A period starts where the one before it ends, so index 2 adds 64800. Index 0 starts at
    // midnight; asking for the end of -1 would throw.
    return timeZone.StartOfDay(unixSeconds) + (index == 0 ? 0 : ScratchPeriodEnd(index - 1));
}

}  // namespace QuizServer
