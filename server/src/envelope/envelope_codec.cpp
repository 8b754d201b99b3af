/*
 * Turns JSON into signed, encrypted envelopes and back, for requests and replies. A request's
 * payload is serialised once, and that exact text is both signed and encrypted; opening reverses
 * this by decrypting, signing the recovered text again and comparing, and only then parsing it.
 * Replies encrypt just their data and leave code and message readable. The object holds nothing
 * but the two secrets, which the methods shown only read, so calls need no particular order.
 */
#include "server/src/envelope/envelope_codec.h"

#include "engine/crypto/base64.h"
#include "engine/crypto/constant_time.h"
#include "engine/crypto/md5.h"
#include "engine/crypto/random.h"
#include "engine/json/BoundedJson.hpp"
#include "engine/json/JsonWriter.hpp"

namespace QuizServer {

using Engine::Crypto::AsBytes;
using Engine::Crypto::CryptoError;

EnvelopeCodec::EnvelopeCodec(std::string signingSalt, std::string payloadKey)
    : m_signingSalt(std::move(signingSalt)), m_payloadKey(std::move(payloadKey)) {}

// The digest covers exact bytes: a change in whitespace or key order gives another signature. That
// is why callers pass the serialised text and not a JSON value.
std::string EnvelopeCodec::Sign(std::string_view payloadText, std::int64_t t) const {
    return Engine::Crypto::Md5Hex({payloadText, m_signingSalt, std::to_string(t)});
}

// Without a given IV each call draws a random one, so the same plaintext encrypts differently each
// time. The IV travels in front of the ciphertext, which is how the receiver learns it.
std::string EnvelopeCodec::Encrypt(std::string_view plaintext, const Engine::Crypto::Iv* iv) const {
    Engine::Crypto::Iv fresh;
    if (iv == nullptr) {
        Engine::Crypto::FillRandom(fresh);
    }
    // One buffer per thread for IV + ciphertext, so that sealing allocates only the text.
    thread_local Engine::Crypto::Bytes sealed;
    Engine::Crypto::AesCfbEncryptInto(AsBytes(m_payloadKey), AsBytes(plaintext), iv != nullptr ? *iv : fresh,
                                      sealed);
    return Engine::Crypto::Base64UrlEncode(sealed);
}

// Serves reply data, where a padding error may surface at once as an exception. OpenRequest does
// its own decryption because it needs the padding result as a flag.
std::string EnvelopeCodec::Decrypt(std::string_view encoded) const {
    Engine::Crypto::Bytes bytes;
    try {
        bytes = Engine::Crypto::Base64UrlDecode(encoded);
    } catch (const CryptoError& e) {
        throw EnvelopeError(std::string("params is not valid URL-safe Base64: ") + e.what());
    }
    try {
        return Engine::Crypto::AesCfbDecryptText(AsBytes(m_payloadKey), bytes);
    } catch (const CryptoError& e) {
        throw EnvelopeError(std::string("params cannot be decrypted: ") + e.what());
    }
}

// Works from the outside in: the shape of the outer object, then decryption and signature, then
// the payload. Each stage throws before the next relies on its result. Whether t is recent, or the
// envelope was seen before, is not judged here; t and replayKey are returned for that.
OpenedRequest EnvelopeCodec::OpenRequest(std::string_view body) const {
    nlohmann::json outer = Engine::ParseJsonOrDiscard<nlohmann::json>(body);
    if (outer.is_discarded()) {
        throw EnvelopeError("request body is not valid JSON");
    }
    if (!outer.is_object()) {
        throw EnvelopeError("request body must be a JSON object");
    }
    const auto t = outer.find("t");
    const auto sign = outer.find("sign");
    const auto params = outer.find("params");
    if (t == outer.end() || !t->is_number_integer()) {
        throw EnvelopeError("t must be an integer timestamp");
    }
    // The parser stores non-negative integers as unsigned, so 9223372036854775808 passes the
    // integer test but would turn negative when read as int64 below. Negative values are stored as
    // signed and skip this check.
    if (t->is_number_unsigned() && t->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        throw EnvelopeError("t is out of range");
    }
    if (sign == outer.end() || !sign->is_string()) {
        throw EnvelopeError("sign must be a string");
    }
    if (params == outer.end() || !params->is_string() || params->get_ref<const std::string&>().empty()) {
        throw EnvelopeError("params must be a non-empty string");
    }

    OpenedRequest opened;
    opened.t = t->get<std::int64_t>();
    const std::string& encoded = params->get_ref<const std::string&>();
    Engine::Crypto::Bytes bytes;
    try {
        bytes = Engine::Crypto::Base64UrlDecode(encoded);
    } catch (const CryptoError& e) {
        throw EnvelopeError(std::string("params is not valid URL-safe Base64: ") + e.what());
    }
    Engine::Crypto::CfbPlaintext plain;
    try {
        // Wrong padding comes back in paddingValid instead of as an exception, so the signature
        // can still be computed. The catch is for input that cannot be decrypted at all.
        plain = Engine::Crypto::AesCfbDecryptPadding(AsBytes(m_payloadKey), bytes);
    } catch (const CryptoError& e) {
        throw EnvelopeError(std::string("params cannot be decrypted: ") + e.what());
    }
    // A bad padding is not refused before the signature is computed and compared: both
    // checks run for every envelope and are judged together, so that neither the answer
    // nor its timing tells a bad padding from a bad signature.
    const std::string payloadText = Engine::Crypto::ToString(plain.text);
    const std::string& claimed = sign->get_ref<const std::string&>();
    const bool signatureMatches = Engine::Crypto::ConstantTimeEquals(Sign(payloadText, opened.t), claimed);
    // The single & works on two results that are already computed; either one being false refuses
    // the envelope.
    if (!(plain.paddingValid & signatureMatches)) {
        throw EnvelopeError(plain.paddingValid ? "signature does not match"
                                               : "params cannot be decrypted: bad padding");
    }

    // Parsed only after the signature matched. The ordered type keeps the fields in the order they
    // were sent.
    opened.payload = Engine::ParseJsonOrDiscard<nlohmann::ordered_json>(payloadText);
    if (opened.payload.is_discarded() || !opened.payload.is_object()) {
        throw EnvelopeError("payload is not a JSON object");
    }
    const auto version = opened.payload.find("version");
    if (version == opened.payload.end()) {
        throw EnvelopeError("payload has no version");
    }
    // get_ptr gives null when the field is not a string, so the number 1 is refused just like the
    // text "2".
    const std::string* versionText = version->get_ptr<const std::string*>();
    if (versionText == nullptr || *versionText != "1") {
        throw EnvelopeError("payload version is not supported");
    }
    // The signature covers the plaintext and t; the IV (first 22 characters of params
    // cover its 16 bytes) makes two envelopes of the same payload in the same second
    // distinct, while a resent envelope repeats both.
    opened.replayKey = claimed + ":" + encoded.substr(0, 22);
    return opened;
}

// An empty optional leaves the "data" field out, while a JSON null inside it is encrypted and sent
// as the text null.
std::string EnvelopeCodec::SealReply(int code, std::string_view message,
                                     const std::optional<nlohmann::ordered_json>& data,
                                     const Engine::Crypto::Iv* iv) const {
    nlohmann::ordered_json reply;
    reply["code"] = code;
    reply["message"] = message;
    if (data.has_value()) {
        reply["data"] = Encrypt(Engine::DumpJson(*data), iv);
    }
    return Engine::DumpJson(reply);
}

// A record that is not an object, such as null, starts as an empty object. The fields set here
// replace record fields of the same name. For {"a": 1} and token "x" the keys come out as a,
// version, token.
std::string EnvelopeCodec::PayloadText(const nlohmann::ordered_json& record, std::string_view token) {
    nlohmann::ordered_json payload = record.is_object() ? record : nlohmann::ordered_json::object();
    payload["version"] = "1";
    if (!token.empty()) {
        payload["token"] = token;
    }
    return Engine::DumpJson(payload, 2);
}

std::string EnvelopeCodec::SealRequest(const nlohmann::ordered_json& record, std::string_view token,
                                       std::int64_t t, const Engine::Crypto::Iv* iv) const {
    // Built once and used for both signature and encryption, since the receiver signs the
    // decrypted text and compares.
    const std::string payloadText = PayloadText(record, token);
    nlohmann::ordered_json outer;
    outer["t"] = t;
    outer["sign"] = Sign(payloadText, t);
    outer["params"] = Encrypt(payloadText, iv);
    return Engine::DumpJson(outer, 2);
}

// Only the code is required: a missing message becomes empty text and missing data leaves the
// optional empty.
OpenedReply EnvelopeCodec::OpenReply(std::string_view text) const {
    const nlohmann::ordered_json reply = Engine::ParseJsonOrDiscard<nlohmann::ordered_json>(text);
    if (reply.is_discarded() || !reply.is_object()) {
        throw EnvelopeError("reply is not a JSON object");
    }
    OpenedReply opened;
    const auto code = reply.find("code");
    if (code == reply.end() || !code->is_number_integer()) {
        throw EnvelopeError("reply has no integer code");
    }
    // Tested before narrowing, in the type the parser stored: 2147483648 is unsigned and refused,
    // -1 takes the signed branch and fits. Reading a huge unsigned value as signed first could
    // make it look small.
    const bool fits = code->is_number_unsigned()
                          ? code->get<std::uint64_t>() <= INT32_MAX
                          : code->get<std::int64_t>() >= INT32_MIN && code->get<std::int64_t>() <= INT32_MAX;
    if (!fits) {
        throw EnvelopeError("reply code does not fit a 32-bit integer");
    }
    opened.code = static_cast<int>(code->get<std::int64_t>());
    const auto message = reply.find("message");
    if (message != reply.end() && !message->is_string()) {
        throw EnvelopeError("reply message must be a string");
    }
    opened.message = message != reply.end() ? message->get<std::string>() : std::string();
    if (reply.contains("data")) {
        if (!reply["data"].is_string()) {
            throw EnvelopeError("reply data must be a string");
        }
        const auto plain =
            Engine::ParseJsonOrDiscard<nlohmann::ordered_json>(Decrypt(reply["data"].get<std::string>()));
        // Decrypt has already thrown for bad Base64 or padding; this catches decrypted text that
        // does not parse. A JSON null passes.
        if (plain.is_discarded()) {
            throw EnvelopeError("reply data is not JSON");
        }
        opened.data = plain;
    }
    return opened;
}

}  // namespace QuizServer
