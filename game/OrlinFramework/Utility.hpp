#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/DateTime.hpp"

namespace OrlinFramework {

// Static helpers of the server client, the money texts and the network cache.
class Utility {
public:
    // 1970-01-01 00:00:00 UTC, made on first use.
    static const Engine::DateTime& Epoch();
    // Epoch plus `unixTimeStamp` milliseconds (the 64-bit form) or seconds (the 32-bit
    // form), as UTC. The two forms are told apart by the argument's type, so pass an
    // int64_t for milliseconds. Beyond the calendar's range throws std::out_of_range.
    static Engine::DateTime UnixTimeStampToDateTime(int64_t unixTimeStamp);
    static Engine::DateTime UnixTimeStampToDateTime(int32_t unixTimeStamp);
    // Whole seconds from Epoch to `time` taken as UTC (local and unspecified values are
    // converted first), the fraction dropped toward zero. An instant whose count does
    // not fit an int32_t (after January 2038) throws std::out_of_range rather than
    // wrapping into a wrong time.
    static int32_t DateTimeToUnixTimeStamp(const Engine::DateTime& time);

    // Base64 of the UTF-8 bytes of `s`.
    static std::string Base64Encode(std::string_view s);
    // The decoded bytes read as UTF-8 text (ill-formed sequences become U+FFFD).
    // Text that is not Base64 throws Engine::Crypto::CryptoError.
    static std::string Base64Dncode(std::string_view s);
    // Lower-case hexadecimal MD5 of the UTF-8 bytes of `input`: 32 characters.
    static std::string GetMd5Hash(std::string_view input);

    // The engine's unique device identifier; every platform but Android appends "fa52a".
    static std::string GetDeviceId();
    // The device's Android id from the secure settings (through the Java bridge); logged
    // as "[EQ]Android id <id>". A missing Java side throws Engine::JavaException.
    static std::string GetAndroidID();

    // `number` with two decimals ("12.50"); `showFloatValue` changes nothing and is
    // kept for the callers that pass it.
    static std::string GetNumberWithDot(float number, bool showFloatValue = false);
    // floor(number × 100) ÷ 100 in single precision: 1.239 -> 1.23.
    static float FloorFloatLastTwoPlace(float number);

    // `length` characters drawn uniformly from an alphabet made of `custom`, then the
    // digits, the lower-case letters, the upper-case letters and the 32 ASCII
    // punctuation characters, each set when its flag is on. Characters of `custom`
    // are whole UTF-8 characters. A negative length, or a positive one with an empty
    // alphabet, throws std::invalid_argument.
    static std::string GetRandomString(int32_t length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                       std::string_view custom);

    // The names of the classes entered in the ClassRegistry that derive from `type`.
    static std::vector<std::string> GetSubClassName(std::type_index type);
};

}  // namespace OrlinFramework
