/*
 * Builds the signed, encrypted body of a request and turns a reply's text back into code, message
 * and JSON data. RequestBody makes one payload string and both signs and encrypts it, so the
 * signature covers exactly the text the server gets after decryption. ReadReply tries a quick
 * reader first and the full JSON parser second, then decrypts and parses the data. No state is
 * kept between calls.
 */
#include "game/Movie/Server/ServerEnvelope.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/crypto/md5.h"
#include "engine/json/BoundedJson.hpp"
#include "engine/json/JsonWriter.hpp"
#include "game/Movie/Server/AESUtils.hpp"
#include "game/Movie/Server/QuickReplyReader.hpp"
#include "game/Movie/Server/ServerResponse.hpp"

namespace Movie::Server {
namespace {

// The reader's messages quote the text, and a decrypted payload may hold the session
// token: only the kind of error and its place go to the log.
void LogUnreadable(const char* what, const nlohmann::json::exception& e) {
    std::string detail = "error " + std::to_string(e.id);
    // Only a parse error has a byte position; other JSON errors, such as a wrong type, are logged
    // by their id alone.
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
        detail += " at byte " + std::to_string(parse->byte);
    }
    Engine::Log::Error(std::string(what) + " (" + detail + ")");
}

}  // namespace

std::string ServerEnvelope::PayloadText(Json record, const std::string& token) {
    // A null record becomes an empty object, so a call without a record still sends its version
    // and token.
    Json payload = record.is_null() ? Json::object() : std::move(record);
    if (!payload.is_object()) {
        throw std::invalid_argument("a request record must be a JSON object");
    }
    // Checked first because the assignments below would silently overwrite the record's own
    // fields.
    if (payload.contains("version") || payload.contains("token")) {
        throw std::invalid_argument("a request record may not have its own \"version\" or \"token\"");
    }
    // The ordered JSON type appends new keys, so {"id": 7} with a token becomes id, version, token
    // in that order.
    payload["version"] = "1";
    if (!token.empty()) {
        payload["token"] = token;
    }
    return Engine::DumpJson(payload, 2);
}

std::string ServerEnvelope::Sign(std::string_view payloadText, std::string_view signingSalt, int64_t t) {
    // The temporary text of t lives until the full expression ends, so a view of it stays valid
    // while the hash is computed.
    return Engine::Crypto::Md5Hex({payloadText, signingSalt, std::to_string(t)});
}

std::string ServerEnvelope::RequestBody(Json record, const std::string& token, int64_t t,
                                        std::string_view signingSalt, std::string_view payloadKey) {
    const std::string payloadText = PayloadText(std::move(record), token);
    const std::string sign = Sign(payloadText, signingSalt, t);
    // Written as the JSON writer indents it; hex digits and URL-safe Base64 need no
    // escaping, which spares the writer a pass over the long ciphertext, and the
    // ciphertext is written straight into the body.
    std::string body;
    // Base64 turns 3 bytes into 4 characters: a payload of 300 bytes reserves 400 + 32 + 96 = 528.
    // This only avoids reallocation; a longer body still grows.
    body.reserve(payloadText.size() * 4 / 3 + sign.size() + 96);
    body.append("{\n  \"t\": ").append(std::to_string(t));
    body.append(",\n  \"sign\": \"").append(sign);
    body.append("\",\n  \"params\": \"");
    ServerManager::AESUtils::AppendAesEncrypted(body, payloadText, payloadKey);
    body.append("\"\n}");
    return body;
}

std::optional<ServerEnvelope::Reply> ServerEnvelope::ReadReply(std::string_view text,
                                                               std::string_view payloadKey) {
    ServerResponseEncrypt encrypted;
    if (std::optional<ServerResponseEncrypt> quick = QuickReadReply(text)) {
        encrypted = std::move(*quick);
    } else {
        try {
            encrypted = Engine::ParseJson<Json>(text).get<ServerResponseEncrypt>();
        } catch (const nlohmann::json::exception& e) {
            LogUnreadable("The reply is not a readable envelope", e);
            return std::nullopt;
        }
    }
    Reply reply{encrypted.code, std::move(encrypted.message), std::nullopt};
    // Missing or empty data is no failure: the caller still gets the code and message, as with a
    // refusal.
    if (!encrypted.data || encrypted.data->empty()) {
        return reply;
    }
    std::optional<std::string> plaintext;
    try {
        plaintext = ServerManager::AESUtils::AesDecrypt(*encrypted.data, payloadKey);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("The reply's data cannot be decrypted: ") + e.what());
    }
    try {
        reply.data = Engine::ParseJson<Json>(plaintext.value_or(""));
    } catch (const nlohmann::json::exception& e) {
        LogUnreadable("The reply's data is not JSON", e);
        return std::nullopt;
    }
    return reply;
}

}  // namespace Movie::Server
