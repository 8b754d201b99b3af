#include "game/OrlinFramework/Res/NetCacheFileName.hpp"

#include <algorithm>

#include "game/OrlinFramework/Utility.hpp"

namespace OrlinFramework::Res {
namespace {

constexpr size_t kMaxExtensionLength = 16;

bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsPlainExtension(std::string_view text) {
    return !text.empty() && text.size() <= kMaxExtensionLength &&
           std::all_of(text.begin(), text.end(), IsAsciiAlphanumeric);
}

bool IsUnreservedInPath(char c) {
    return IsAsciiAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string NetCacheFileName(std::string_view url) {
    std::string name = Utility::GetMd5Hash(url);
    const size_t dot = url.rfind('.');
    if (dot != std::string_view::npos && IsPlainExtension(url.substr(dot + 1))) {
        name.append(".").append(url.substr(dot + 1));
    }
    return name;
}

std::string FileUrlOfPath(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    url.reserve(url.size() + absolutePath.size());
    for (const char c : absolutePath) {
        if (IsUnreservedInPath(c)) {
            url.push_back(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            url.push_back('%');
            url.push_back(kHex[byte >> 4]);
            url.push_back(kHex[byte & 0x0F]);
        }
    }
    return url;
}

}  // namespace OrlinFramework::Res
