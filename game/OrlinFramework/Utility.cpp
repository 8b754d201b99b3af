/*
 * Stateless helpers for time stamps, text encoding, device identifiers, number formatting and
 * random strings. Most are thin layers over the engine; the logic of their own lies in the range
 * checks, the rounding and the building of the random alphabet. The only object kept between calls
 * is the epoch.
 */
#include "game/OrlinFramework/Utility.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/crypto/base64.h"
#include "engine/crypto/md5.h"
#include "engine/crypto/random.h"
#include "engine/platform/Application.hpp"
#include "engine/platform/Java.hpp"
#include "game/OrlinFramework/ClassRegistry.hpp"
#include "game/OrlinFramework/DecimalFormat.hpp"
#include "game/OrlinFramework/Utf8Text.hpp"

namespace OrlinFramework {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
static_assert(kPunctuation.size() == 32);

// The bytes are copied in whatever order the machine uses, which does not matter for a seed.
uint32_t RandomSeed() {
    uint8_t bytes[4];
    Engine::Crypto::FillRandom(bytes);
    uint32_t seed = 0;
    std::memcpy(&seed, bytes, sizeof seed);
    return seed;
}

// Makes one entry per byte, which is right for the ASCII constants above only; text that may hold
// longer characters has to go through SplitCharacters.
void AppendEach(std::vector<std::string>& alphabet, std::string_view characters) {
    for (char c : characters) {
        alphabet.emplace_back(1, c);
    }
}

}  // namespace

const Engine::DateTime& Utility::Epoch() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const Engine::DateTime epoch = Engine::DateTime::UnixEpoch();
    return epoch;
}

Engine::DateTime Utility::UnixTimeStampToDateTime(int64_t unixTimeStamp) {
    return Engine::DateTime::FromUnixTimeMilliseconds(unixTimeStamp);
}

Engine::DateTime Utility::UnixTimeStampToDateTime(int32_t unixTimeStamp) {
    return Engine::DateTime::FromUnixTimeSeconds(unixTimeStamp);
}

int32_t Utility::DateTimeToUnixTimeStamp(const Engine::DateTime& time) {
    // Integer division truncates toward zero, as dropping the fraction asks.
    const int64_t seconds = (time.ToUniversalTime() - Epoch()).Ticks() / Engine::TimeSpan::TicksPerSecond;
    // Checked on the 64-bit count before narrowing: 2147483647 passes, 2147483648 throws.
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max()) {
        throw std::out_of_range("DateTimeToUnixTimeStamp: " + time.ToString() +
                                " is outside the 32-bit Unix time range");
    }
    return static_cast<int32_t>(seconds);
}

std::string Utility::Base64Encode(std::string_view s) {
    return Engine::Crypto::Base64Encode(Engine::Crypto::AsBytes(s));
}

std::string Utility::Base64Dncode(std::string_view s) {
    // Because ill-formed bytes are replaced, binary data does not survive encoding and decoding
    // again; only valid UTF-8 comes back unchanged.
    return ToValidUtf8(Engine::Crypto::ToString(Engine::Crypto::Base64Decode(s)));
}

std::string Utility::GetMd5Hash(std::string_view input) {
    return Engine::Crypto::Md5Hex(input);
}

std::string Utility::GetDeviceId() {
    std::string id = Engine::Application::deviceUniqueIdentifier();
    if (Engine::Application::platform() != Engine::RuntimePlatform::Android) {
        // The suffix is part of the returned identifier, so altering it would make the same device
        // appear under a new one.
        id += "fa52a";
    }
    return id;
}

std::string Utility::GetAndroidID() {
    const Engine::JavaObject resolver =
        Engine::Java::CurrentActivity().Call<Engine::JavaObject>("getContentResolver");
    // The dollar sign is Java's binary name for the nested class Settings.Secure; getString is
    // static there and takes the resolver as its first argument.
    const std::string id = Engine::JavaClass("android.provider.Settings$Secure")
                               .CallStatic<std::string>("getString", resolver, "android_id");
    Engine::Log::Info("[EQ]Android id " + id);
    return id;
}

std::string Utility::GetNumberWithDot(float number, bool /*showFloatValue*/) {
    return FormatFixed(number, 2);
}

float Utility::FloorFloatLastTwoPlace(float number) {
    // Rounds toward minus infinity, so a negative number moves away from zero: -1.231 becomes
    // -1.24.
    return std::floor(number * 100.0f) / 100.0f;
}

std::string Utility::GetRandomString(int32_t length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                     std::string_view custom) {
    if (length < 0) {
        throw std::invalid_argument("GetRandomString needs a length of zero or more");
    }
    // Duplicates are kept and weigh the draw: custom "00" together with the digits makes 12
    // entries, three of them "0", a chance of one in four.
    std::vector<std::string> alphabet = SplitCharacters(custom);
    if (useNum) {
        AppendEach(alphabet, kDigits);
    }
    if (useLow) {
        AppendEach(alphabet, kLower);
    }
    if (useUpp) {
        AppendEach(alphabet, kUpper);
    }
    if (useSpe) {
        AppendEach(alphabet, kPunctuation);
    }
    if (length > 0 && alphabet.empty()) {
        throw std::invalid_argument("GetRandomString has no characters to choose from");
    }
    std::mt19937 generator(RandomSeed());
    // An empty alphabet gets here only with length zero. The upper bound is then 0, since size() -
    // 1 would wrap around, and the loop draws nothing.
    std::uniform_int_distribution<size_t> pick(0, alphabet.empty() ? 0 : alphabet.size() - 1);
    std::string out;
    for (int32_t i = 0; i < length; ++i) {
        // Appends a whole character, so the result can have more bytes than length when custom
        // holds non-ASCII text.
        out += alphabet[pick(generator)];
    }
    return out;
}

std::vector<std::string> Utility::GetSubClassName(std::type_index type) {
    return ClassRegistry::Instance().DerivedNames(type);
}

}  // namespace OrlinFramework
