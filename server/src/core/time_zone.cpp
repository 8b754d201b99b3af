/*
 * Reads a compiled zone file into a sorted list of offset changes and answers calendar questions
 * from it. Loading checks the data as it reads, and the queries rely on those checks. Day
 * calculations shift an instant by its local offset, cut it to whole days and shift back, so they
 * all rest on the offset lookup. A loaded zone is not changed by its queries.
 */
#include "server/src/core/time_zone.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace QuizServer {

namespace {

bool IsValidZoneName(std::string_view name) {
    // A leading slash must be refused, because appending an absolute path to zoneInfoDir would
    // replace the directory instead of extending it.
    if (name.empty() || name.size() > 64 || name.front() == '/' || name.back() == '/' ||
        name.find("..") != std::string_view::npos || name.find("//") != std::string_view::npos) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '+' || c == '/';
    });
}

// A cursor over big-endian data that checks the remaining length before each read. It refers to
// the caller's buffer and zone name without copying them, so both must outlive it.
class Reader {
public:
    Reader(const std::vector<unsigned char>& data, std::string_view zone) : m_data(data), m_zone(zone) {}

    // Takes 1 to 8 bytes. The four bytes FF FF C7 C0 give 0xFFFFC7C0; the top bit is set, so the
    // upper 32 bits are filled with ones and the result is -14400.
    std::int64_t Signed(std::size_t bytes) {
        Need(bytes);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            v = (v << 8) | m_data[m_pos + i];
        }
        m_pos += bytes;
        if (bytes < 8 && (v >> (bytes * 8 - 1)) != 0) {
            v |= ~std::uint64_t{0} << (bytes * 8);  // sign-extend
        }
        return static_cast<std::int64_t>(v);
    }
    // The mask undoes the sign extension, so 80 00 00 00 reads as 2147483648 and not as a negative
    // count.
    std::uint32_t Count() { return static_cast<std::uint32_t>(Signed(4) & 0xffffffff); }
    unsigned char Byte() {
        Need(1);
        return m_data[m_pos++];
    }
    void Skip(std::size_t bytes) {
        Need(bytes);
        m_pos += bytes;
    }

private:
    void Need(std::size_t bytes) const {
        if (m_pos + bytes > m_data.size()) {
            throw TimeZoneError("time zone file of " + std::string(m_zone) + " is truncated");
        }
    }
    const std::vector<unsigned char>& m_data;
    std::string_view m_zone;
    std::size_t m_pos = 0;
};

struct Header {
    char version = 0;
    std::uint32_t isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;
};

Header ReadHeader(Reader& r, std::string_view zone) {
    // The operands are evaluated left to right, so the four reads consume the magic bytes in
    // order.
    if (r.Byte() != 'T' || r.Byte() != 'Z' || r.Byte() != 'i' || r.Byte() != 'f') {
        throw TimeZoneError("not a compiled time zone file: " + std::string(zone));
    }
    Header h;
    h.version = static_cast<char>(r.Byte());
    r.Skip(15);
    h.isutcnt = r.Count();
    h.isstdcnt = r.Count();
    h.leapcnt = r.Count();
    h.timecnt = r.Count();
    h.typecnt = r.Count();
    h.charcnt = r.Count();
    // Load uses types[0] without a further check, so a file with no types has to stop here.
    if (h.typecnt == 0) {
        throw TimeZoneError("time zone file of " + std::string(zone) + " has no local time types");
    }
    return h;
}

// Must match the block layout exactly, or the second header is read from the wrong place. With
// 4-byte times, 2 transitions, 2 types, 8 name characters and no other records, it skips 8 + 2 +
// 12 + 8 = 30 bytes.
void SkipBody(Reader& r, const Header& h, std::size_t timeSize) {
    r.Skip(h.timecnt * timeSize + h.timecnt + h.typecnt * 6 + h.charcnt + h.leapcnt * (timeSize + 4) +
           h.isstdcnt + h.isutcnt);
}

}  // namespace

// With no transitions, every lookup falls back to the initial offset.
TimeZone TimeZone::Fixed(std::string name, std::int32_t utcOffsetSeconds) {
    TimeZone zone;
    zone.m_name = std::move(name);
    zone.m_initialOffset = utcOffsetSeconds;
    return zone;
}

TimeZone TimeZone::Load(std::string_view name, const std::filesystem::path& zoneInfoDir) {
    if (!IsValidZoneName(name)) {
        throw TimeZoneError("invalid time zone name \"" + std::string(name) + "\"");
    }
    std::ifstream in(zoneInfoDir / std::filesystem::path(std::string(name)), std::ios::binary);
    if (!in) {
        // UTC works even on a system without zone files; any other name needs its file.
        if (name == "UTC") {
            return Fixed("UTC", 0);
        }
        throw TimeZoneError("unknown time zone \"" + std::string(name) + "\"");
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    Reader r(data, name);
    Header h = ReadHeader(r, name);
    std::size_t timeSize = 4;
    // The version is an ASCII digit, or a zero byte in the oldest format, which has only the
    // 32-bit block.
    if (h.version >= '2') {
        SkipBody(r, h, 4);  // the 32-bit block; the 64-bit block follows
        h = ReadHeader(r, name);
        timeSize = 8;
    }
    // The arrays follow one another in the file, so times, type indexes and types must be read in
    // this order.
    std::vector<std::int64_t> times(h.timecnt);
    for (auto& t : times) {
        t = r.Signed(timeSize);
    }
    std::vector<unsigned char> typeIndex(h.timecnt);
    for (auto& i : typeIndex) {
        i = r.Byte();
    }
    struct Type {
        std::int32_t offset;
        bool dst;
    };
    std::vector<Type> types(h.typecnt);
    for (auto& t : types) {
        t.offset = static_cast<std::int32_t>(r.Signed(4));
        t.dst = r.Byte() != 0;
        // Skips the index of the zone abbreviation, which is not used here.
        r.Skip(1);
    }

    TimeZone zone;
    zone.m_name = std::string(name);
    // Before the first transition the first standard-time type applies.
    zone.m_initialOffset = types[0].offset;
    for (const Type& t : types) {
        if (!t.dst) {
            zone.m_initialOffset = t.offset;
            break;
        }
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (typeIndex[i] >= types.size()) {
            throw TimeZoneError("time zone file of " + std::string(name) + " is corrupt");
        }
        zone.m_transitions.push_back(times[i]);
        zone.m_offsetAfter.push_back(types[typeIndex[i]].offset);
    }
    // UtcOffsetAt searches with upper_bound, which needs ascending times.
    if (!std::is_sorted(zone.m_transitions.begin(), zone.m_transitions.end())) {
        throw TimeZoneError("time zone file of " + std::string(name) + " is corrupt");
    }
    return zone;
}

std::int32_t TimeZone::UtcOffsetAt(std::int64_t unixSeconds) const {
    // Finds the first transition after the instant; the one before it is in force. With
    // transitions at 100 and 200, time 99 gets the initial offset, while 100 and 199 get the first
    // entry of m_offsetAfter.
    const auto it = std::upper_bound(m_transitions.begin(), m_transitions.end(), unixSeconds);
    if (it == m_transitions.begin()) {
        return m_initialOffset;
    }
    return m_offsetAfter[static_cast<std::size_t>(it - m_transitions.begin() - 1)];
}

namespace {
// Rounds down where plain division rounds toward zero: -1 / 86400 is 0, but one second before the
// epoch belongs to day -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

std::int64_t TimeZone::DayNumber(std::int64_t unixSeconds) const {
    return FloorDiv(unixSeconds + UtcOffsetAt(unixSeconds), 86400);
}

std::int64_t TimeZone::StartOfDay(std::int64_t unixSeconds) const {
    const std::int64_t localMidnight = DayNumber(unixSeconds) * 86400;
    // The offset at midnight may differ from the one at the instant (daylight saving).
    std::int64_t start = localMidnight - UtcOffsetAt(unixSeconds);
    // If clocks went from UTC-5 to UTC-4 at 02:00, an instant at noon first gives 04:00 UTC, which
    // is still 23:00 the day before. The offset there is UTC-5, so this step corrects the start to
    // 05:00 UTC.
    start = localMidnight - UtcOffsetAt(start);
    return start;
}

std::int64_t TimeZone::StartOfNextDay(std::int64_t unixSeconds) const {
    // 26 hours past the start always lands inside the next local day.
    return StartOfDay(StartOfDay(unixSeconds) + 26 * 3600);
}

std::int64_t TimeZone::SecondsIntoDay(std::int64_t unixSeconds) const {
    // Counts elapsed time, not the clock reading, so the two differ after a clock change during
    // the day.
    return unixSeconds - StartOfDay(unixSeconds);
}

std::string TimeZone::DateText(std::int64_t unixSeconds) const {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{days{DayNumber(unixSeconds)}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

}  // namespace QuizServer
