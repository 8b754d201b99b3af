#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/crypto/aes_cfb.h"

namespace QuizServer {

// Why an envelope was refused. The message is for the server's log (it never quotes the
// payload); the client gets one answer for every envelope failure (see RequestDispatcher).
class EnvelopeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OpenedRequest {
    std::int64_t t = 0;              // the client's timestamp, Unix seconds
    nlohmann::ordered_json payload;  // the decrypted payload object ("version" checked)
    std::string replayKey;           // identifies this exact envelope (signature + IV)
};

struct OpenedReply {
    int code = 0;
    std::string message;
    std::optional<nlohmann::ordered_json> data;  // decrypted, when the reply carried data
};

// Both directions of the message envelope:
//   request  {"t": <int>, "sign": md5(payload text + signing salt + t), "params": aes(payload text)}
//   reply    {"code": <int>, "message": <text>, "data": aes(data JSON)}   ("data" only with data)
// where aes() is AES-256-CFB/PKCS#7 with the IV in front, in URL-safe Base64 without padding.
// The server opens requests and seals replies; the other two are the client's side, used
// by tests, benchmarks and tools. Thread-safe.
class EnvelopeCodec {
public:
    // Both secrets are 32 ASCII characters (checked by the settings loader).
    EnvelopeCodec(std::string signingSalt, std::string payloadKey);

    // Parses, decrypts and verifies a request body. Throws EnvelopeError.
    OpenedRequest OpenRequest(std::string_view body) const;
    // The reply text; `iv` fixes the IV (tests), otherwise a fresh random one is used.
    std::string SealReply(int code, std::string_view message,
                          const std::optional<nlohmann::ordered_json>& data,
                          const Engine::Crypto::Iv* iv = nullptr) const;

    // Client side: the payload is `record` (an object or null) + "version" + "token" (when
    // not empty), written with two-space indentation; returns the request body text.
    std::string SealRequest(const nlohmann::ordered_json& record, std::string_view token, std::int64_t t,
                            const Engine::Crypto::Iv* iv = nullptr) const;
    static std::string PayloadText(const nlohmann::ordered_json& record, std::string_view token);
    // Client side: reads a reply text and decrypts its data. Throws EnvelopeError.
    OpenedReply OpenReply(std::string_view text) const;

    std::string Sign(std::string_view payloadText, std::int64_t t) const;
    std::string Encrypt(std::string_view plaintext, const Engine::Crypto::Iv* iv = nullptr) const;
    // Throws EnvelopeError naming what was wrong (Base64, length, padding).
    std::string Decrypt(std::string_view encoded) const;

private:
    std::string m_signingSalt;
    std::string m_payloadKey;
};

}  // namespace QuizServer
