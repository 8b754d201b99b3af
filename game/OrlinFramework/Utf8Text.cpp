/*
 * Walks a byte string one UTF-8 character at a time and passes each on, with a replacement for
 * bytes that do not form one. Both public functions share that walk and differ only in whether
 * they join the pieces or keep them apart.
 */
#include "game/OrlinFramework/Utf8Text.hpp"

#include <cstdint>

namespace OrlinFramework {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct LeadRule {
    int continuationCount;
    uint8_t firstLow;   // the range of the first continuation byte excludes overlong
    uint8_t firstHigh;  // forms, surrogates and code points above U+10FFFF
};

// Order matters: 0xED has to be tested before the wider range 0xE1 to 0xEF, or surrogates would
// pass.
bool ReadLead(uint8_t lead, LeadRule& rule) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        rule = {1, 0x80, 0xBF};
    } else if (lead == 0xE0) {
        rule = {2, 0xA0, 0xBF};
    } else if (lead == 0xED) {
        rule = {2, 0x80, 0x9F};
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        rule = {2, 0x80, 0xBF};
    } else if (lead == 0xF0) {
        rule = {3, 0x90, 0xBF};
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        rule = {3, 0x80, 0xBF};
    } else if (lead == 0xF4) {
        rule = {3, 0x80, 0x8F};
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and 0xF5 upward cannot start a character.
        return false;
    }
    return true;
}

// Calls emit(characterBytes) for every character of the text.
template <class Emit>
void ForEachCharacter(std::string_view text, Emit emit) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            emit(text.substr(i, 1));
            ++i;
            continue;
        }
        LeadRule rule{};
        if (!ReadLead(lead, rule)) {
            emit(kReplacement);
            ++i;
            continue;
        }
        size_t end = i + 1;
        bool complete = true;
        for (int k = 0; k < rule.continuationCount; ++k, ++end) {
            const uint8_t low = k == 0 ? rule.firstLow : 0x80;
            const uint8_t high = k == 0 ? rule.firstHigh : 0xBF;
            if (end >= text.size() || static_cast<uint8_t>(text[end]) < low ||
                static_cast<uint8_t>(text[end]) > high) {
                complete = false;
                break;
            }
        }
        emit(complete ? text.substr(i, end - i) : kReplacement);
        // The byte that broke a sequence is not consumed but read again as a possible lead: E2 82
        // 41 gives one U+FFFD and then "A".
        i = end;
    }
}

}  // namespace

std::string ToValidUtf8(std::string_view bytes) {
    std::string out;
    // Only a first estimate, as a single bad byte grows to three.
    out.reserve(bytes.size());
    ForEachCharacter(bytes, [&](std::string_view c) { out.append(c); });
    return out;
}

std::vector<std::string> SplitCharacters(std::string_view text) {
    std::vector<std::string> out;
    // The views point into the caller's text or the constant, so each is copied into its own
    // string.
    ForEachCharacter(text, [&](std::string_view c) { out.emplace_back(c); });
    return out;
}

}  // namespace OrlinFramework
