/*
 * Turns an openid into a nickname and an avatar path without storing anything per player. The PNG
 * names are gathered and sorted once, and AvatarPath then hashes the openid to an index in that
 * list.
 */
#include "server/src/economy/wechat/wechat_profile.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace QuizServer {

namespace {

constexpr std::size_t kNickSuffixLength = 4;

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast a negative char would be sign-extended and flip the upper bits as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

WeChatProfiles WeChatProfiles::FromAvatarDir(const std::filesystem::path& avatarDir) {
    std::vector<std::string> paths;
    std::error_code error;
    // With an error code given, a folder that cannot be opened yields an empty range and ends in
    // the exception below.
    for (const auto& entry : std::filesystem::directory_iterator(avatarDir, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            paths.push_back("avatars/" + entry.path().filename().string());
        }
    }
    if (paths.empty()) {
        throw std::runtime_error("no avatar pictures (*.png) in " + avatarDir.string() +
                                 ": the WeChat binding gives every bound player one");
    }
    // Directory order is unspecified, so sorting keeps each index on the same file. Adding or
    // removing a picture can still move an openid to another one.
    std::sort(paths.begin(), paths.end());
    return WeChatProfiles(std::move(paths));
}

WeChatProfiles::WeChatProfiles(std::vector<std::string> avatarPaths) : m_avatarPaths(std::move(avatarPaths)) {
    if (m_avatarPaths.empty()) {
        throw std::invalid_argument("at least one avatar is needed");
    }
}

std::string WeChatProfiles::NickName(std::string_view openid) {
    // "o12345" gives "2345", while an openid of four characters or fewer is used whole.
    const auto suffix =
        openid.size() > kNickSuffixLength ? openid.substr(openid.size() - kNickSuffixLength) : openid;
    return "微信用户" + std::string(suffix);
}

const std::string& WeChatProfiles::AvatarPath(std::string_view openid) const {
    // The constructor refuses an empty list, so the modulus is never zero.
    return m_avatarPaths[StableHash(openid) % m_avatarPaths.size()];
}

}  // namespace QuizServer
