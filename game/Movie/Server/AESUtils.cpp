/*
 * Converts text to and from the encrypted form described in the header. AesEncrypt wraps
 * AppendAesEncrypted, which takes an IV from NextIv, encrypts and appends the Base64 text;
 * AesDecrypt decodes first and then decrypts. The IV source is one static shared by all callers.
 */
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

// Affects every later encryption in the process, so set it before other threads start encrypting.
void ServerManager::AESUtils::SetIvSource(IvSource source) {
    CurrentIvSource() = std::move(source);
}

std::optional<std::string> ServerManager::AESUtils::AesEncrypt(std::string_view str, std::string_view key) {
    if (str.empty()) {
        return std::nullopt;
    }
    std::string out;
    AppendAesEncrypted(out, str, key);
    return out;
}

void ServerManager::AESUtils::AppendAesEncrypted(std::string& out, std::string_view str,
                                                 std::string_view key) {
    if (str.empty()) {
        return;
    }
    // One buffer per thread for IV + ciphertext: every request would otherwise allocate it.
    thread_local Crypto::Bytes sealed;
    // A 5-byte text is padded to 16 bytes and becomes 32 with the IV, so 43 Base64 characters are
    // appended. What `out` already holds stays in front.
    Crypto::AesCfbEncryptInto(Crypto::AsBytes(key), Crypto::AsBytes(str), NextIv(), sealed);
    Crypto::AppendBase64Url(out, sealed);
}

std::optional<std::string> ServerManager::AESUtils::AesDecrypt(std::string_view str, std::string_view key) {
    if (str.empty()) {
        return std::nullopt;
    }
    return Crypto::AesCfbDecryptText(Crypto::AsBytes(key), FromBase64StringURLSafe(str));
}

std::string ServerManager::AESUtils::ToBase64StringURLSafe(Crypto::ByteView bytes) {
    return Crypto::Base64UrlEncode(bytes);
}

Crypto::Bytes ServerManager::AESUtils::FromBase64StringURLSafe(std::string_view javaURLSafeString) {
    // Strict: a length of 4k+1 or a stray character is refused.
    return Crypto::Base64DecodeEitherAlphabet(javaURLSafeString);
}

}  // namespace Movie::Server
