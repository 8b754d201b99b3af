#pragma once

#include <cstdint>
#include <string>

namespace OrlinFramework::LocalReactiveProperty {

// Date-times and time spans are stored as the decimal text of their 100-nanosecond
// tick count (no time-zone conversion); an absent key reads as "0", the minimum date
// or the empty span. Text that is not a decimal integer throws std::invalid_argument,
// one outside the 64-bit range std::out_of_range.
int64_t ReadTicks(const std::string& key);
// ReadTicks for a date-time: a count outside 0001-01-01 .. 9999-12-31 throws
// std::out_of_range naming the key.
int64_t ReadDateTimeTicks(const std::string& key);
void WriteTicks(const std::string& key, int64_t ticks);

}  // namespace OrlinFramework::LocalReactiveProperty
