#include "game/Movie/Server/AESUtils.hpp"

#include "engine/crypto/base64.h"
#include "engine/crypto/random.h"

namespace Movie::Server {
namespace {

namespace Crypto = Engine::Crypto;

ServerManager::AESUtils::IvSource& CurrentIvSource() {
    static ServerManager::AESUtils::IvSource source;
    return source;
}

Crypto::Iv NextIv() {
    if (const auto& source = CurrentIvSource()) {
        return source();
    }
    Crypto::Iv iv;
    Crypto::FillRandom(iv);
    return iv;
}

}  // namespace

void ServerManager::AESUtils::SetIvSource(IvSource source) {
    CurrentIvSource() = std::move(source);
}

std::optional<std::string> ServerManager::AESUtils::AesEncrypt(std::string_view str, std::string_view key) {
    if (str.empty()) {
        return std::nullopt;
    }
    return ToBase64StringURLSafe(Crypto::AesCfbEncrypt(Crypto::AsBytes(key), Crypto::AsBytes(str), NextIv()));
}

std::optional<std::string> ServerManager::AESUtils::AesDecrypt(std::string_view str, std::string_view key) {
    if (str.empty()) {
        return std::nullopt;
    }
    return Crypto::ToString(Crypto::AesCfbDecrypt(Crypto::AsBytes(key), FromBase64StringURLSafe(str)));
}

std::string ServerManager::AESUtils::ToBase64StringURLSafe(Crypto::ByteView bytes) {
    return Crypto::Base64UrlEncode(bytes);
}

Crypto::Bytes ServerManager::AESUtils::FromBase64StringURLSafe(std::string_view javaURLSafeString) {
    std::string text(javaURLSafeString);
    for (char& c : text) {
        if (c == '-') {
            c = '+';
        } else if (c == '_') {
            c = '/';
        }
    }
    text.append((4 - text.size() % 4) % 4, '=');
    return Crypto::Base64Decode(text);  // strict: a length of 4k+1 or a stray character is refused
}

}  // namespace Movie::Server
