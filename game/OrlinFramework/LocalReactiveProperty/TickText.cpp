/*
 * Turns tick counts into decimal text in the key-value store and back, checking strictly on the
 * way in: ReadDateTimeTicks adds the calendar's limits to what ReadTicks has already parsed.
 */
#include "game/OrlinFramework/LocalReactiveProperty/TickText.hpp"

#include <charconv>
#include <stdexcept>

#include "engine/core/DateTime.hpp"
#include "engine/platform/PlayerPrefs.hpp"

namespace OrlinFramework::LocalReactiveProperty {

int64_t ReadTicks(const std::string& key) {
    const std::string text = Engine::PlayerPrefs::GetString(key, "0");
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("The stored time \"" + text + "\" of " + key + " is out of range");
    }
    // from_chars stops without an error at the first character that is no digit, so "12x" yields
    // 12 with `end` at the x; comparing `end` with the end of the text rejects it.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("The stored time \"" + text + "\" of " + key + " is not a tick count");
    }
    return ticks;
}

int64_t ReadDateTimeTicks(const std::string& key) {
    const int64_t ticks = ReadTicks(key);
    // A negative count is valid for a time span, so this check stays out of ReadTicks.
    if (ticks < 0 || ticks > Engine::DateTime::MaxTicks) {
        throw std::out_of_range("The stored time " + std::to_string(ticks) + " of " + key +
                                " is outside the calendar");
    }
    return ticks;
}

void WriteTicks(const std::string& key, int64_t ticks) {
    Engine::PlayerPrefs::SetString(key, std::to_string(ticks));
}

}  // namespace OrlinFramework::LocalReactiveProperty
