/*
 * Translates the SDK's ad enumerations to and from their text names. Each enumeration has one
 * table of pairs, and both directions search that same table, so a name printed by ToString is
 * accepted again by the matching Parse function. Printing falls back to "unknown", while parsing
 * reports a miss as an empty optional and leaves the decision to the caller.
 */
#include "game/Tavi/Sdk/AdEnums.hpp"

#include <array>
#include <utility>

namespace Tavi::Sdk {
namespace {

// Names must be written in lower case here, because ValueOf lowers only the text it is given and
// then compares exactly.
constexpr std::array<std::pair<AdType, const char*>, 6> kAdTypes{{
    {AdType::rewarded, "rewarded"},
    {AdType::inter, "inter"},
    {AdType::banner, "banner"},
    {AdType::offerwall, "offerwall"},
    {AdType::native, "native"},
    {AdType::unknown, "unknown"},
}};

constexpr std::array<std::pair<AdAction, const char*>, 9> kAdActions{{
    {AdAction::ready, "ready"},
    {AdAction::shown, "shown"},
    {AdAction::opened, "opened"},
    {AdAction::clicked, "clicked"},
    {AdAction::closed, "closed"},
    {AdAction::error, "error"},
    {AdAction::playended, "playended"},
    {AdAction::rewarded, "rewarded"},
    {AdAction::unknown, "unknown"},
}};

constexpr std::array<std::pair<NetWorkSource, const char*>, 10> kSources{{
    {NetWorkSource::admob, "admob"},
    {NetWorkSource::facebook, "facebook"},
    {NetWorkSource::applovin, "applovin"},
    {NetWorkSource::mopub, "mopub"},
    {NetWorkSource::pangle, "pangle"},
    {NetWorkSource::ironsource, "ironsource"},
    {NetWorkSource::vungle, "vungle"},
    {NetWorkSource::adcolony, "adcolony"},
    {NetWorkSource::tapjoy, "tapjoy"},
    {NetWorkSource::unknown, "unknown"},
}};

// Linear search by value; a number cast to E that has no entry also gives "unknown".
template <class E, size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& names, E value) {
    for (const auto& [v, name] : names) {
        if (v == value) {
            return name;
        }
    }
    return "unknown";
}

// Lowers the text once, then takes the first equal name: "Inter" becomes "inter" and gives
// AdType::inter, while "" gives nullopt. The text "unknown" is a successful match, not a miss.
template <class E, size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, const char*>, N>& names, std::string_view text) {
    const std::string lower = ToLower(text);
    for (const auto& [v, name] : names) {
        if (lower == name) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Compares character ranges rather than using the locale, so bytes outside A to Z pass
        // through unchanged.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

const char* ToString(AdType type) {
    return NameOf(kAdTypes, type);
}
const char* ToString(AdAction action) {
    return NameOf(kAdActions, action);
}
const char* ToString(NetWorkSource source) {
    return NameOf(kSources, source);
}

std::optional<AdType> ParseAdType(std::string_view name) {
    return ValueOf(kAdTypes, name);
}
std::optional<AdAction> ParseAdAction(std::string_view name) {
    return ValueOf(kAdActions, name);
}
std::optional<NetWorkSource> ParseNetWorkSource(std::string_view name) {
    return ValueOf(kSources, name);
}

}  // namespace Tavi::Sdk
