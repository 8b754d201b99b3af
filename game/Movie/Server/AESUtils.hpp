#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/aes_cfb.h"
#include "game/Movie/Server/ServerManager.hpp"

namespace Movie::Server {

// The payload cipher of the envelope: AES-256 in CFB mode with 128-bit feedback over the
// PKCS#7-padded UTF-8 text, a fresh 16-byte IV in front, in URL-safe Base64 without
// padding. The key string's UTF-8 bytes are the key (32 bytes, CryptoError otherwise).
class ServerManager::AESUtils {
public:
    // Empty input yields none.
    static std::optional<std::string> AesEncrypt(std::string_view str, std::string_view key);
    // The same ciphertext text appended to `out`; nothing for empty input.
    static void AppendAesEncrypted(std::string& out, std::string_view str, std::string_view key);
    // Empty input yields none; text that is not such a ciphertext (Base64, length,
    // padding) throws Engine::Crypto::CryptoError.
    static std::optional<std::string> AesDecrypt(std::string_view str, std::string_view key);

    // Standard Base64 with "+" -> "-", "/" -> "_" and the "=" padding removed.
    static std::string ToBase64StringURLSafe(Engine::Crypto::ByteView bytes);
    // The reverse: "-" -> "+", "_" -> "/", "=" restored to a multiple of 4, decoded.
    static Engine::Crypto::Bytes FromBase64StringURLSafe(std::string_view javaURLSafeString);

    // Where the IVs come from; for tests that compare with fixed vectors. An empty
    // source returns to fresh random IVs.
    using IvSource = std::function<Engine::Crypto::Iv()>;
    static void SetIvSource(IvSource source);
};

}  // namespace Movie::Server
