#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace QuizServer {

// The nickname and avatar of a WeChat identity. The local server has no WeChat to ask, so
// both follow from the openid: the same identity always shows the same name and picture.
class WeChatProfiles {
public:
    // Avatars are the PNG files of `avatarDir` ("<resources>/static/avatars"), as paths
    // relative to the static root ("avatars/a01.png"). Throws std::runtime_error when the
    // folder holds none: a bound player must have an avatar (the client reads "bound" from it).
    static WeChatProfiles FromAvatarDir(const std::filesystem::path& avatarDir);
    explicit WeChatProfiles(std::vector<std::string> avatarPaths);

    // "微信用户" and the last four characters of the openid.
    static std::string NickName(std::string_view openid);
    // One of the avatars, picked by a stable hash of the openid.
    const std::string& AvatarPath(std::string_view openid) const;

private:
    std::vector<std::string> m_avatarPaths;
};

}  // namespace QuizServer
