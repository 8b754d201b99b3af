#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Movie::Server {

// Both directions of the message envelope.
//   request  {"t": <Unix seconds>, "sign": md5(payload text + signing salt + t), "params": aes(payload text)}
//   reply    {"code": <int>, "message": <text>, "data": aes(data JSON)}   ("data" only with data)
// The payload text is the request record's fields, then "version": "1", then "token" when
// there is one, written with two-space indentation.
class ServerEnvelope {
public:
    using Json = nlohmann::ordered_json;

    // A reply as read: its data decrypted and parsed, when it carried any.
    struct Reply {
        int32_t code = 0;
        std::string message;
        std::optional<Json> data;
    };

    // `record` is an object, or null for no record. A record that is not an object, or
    // that has its own "version" or "token", throws std::invalid_argument.
    static std::string PayloadText(Json record, const std::string& token);
    static std::string Sign(std::string_view payloadText, std::string_view signingSalt, int64_t t);
    // The request body: {"t", "sign", "params"} written with two-space indentation.
    static std::string RequestBody(Json record, const std::string& token, int64_t t,
                                   std::string_view signingSalt, std::string_view payloadKey);

    // Text that is not a readable envelope, or data whose plaintext is not JSON, is logged
    // (without its content) and yields none. Data that cannot be decrypted throws
    // std::runtime_error: the reply was tampered with or keyed wrongly.
    static std::optional<Reply> ReadReply(std::string_view text, std::string_view payloadKey);
};

}  // namespace Movie::Server
