// The client's reply readers. The fast reader and the general JSON reader must agree:
// whatever the fast one reads, the general one reads the same way. And the whole reply
// reader (with decryption) fails only in the ways it promises.

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/json/BoundedJson.hpp"
#include "fuzz/FuzzCheck.hpp"
#include "fuzz/FuzzSecrets.hpp"
#include "game/Movie/Server/QuickReplyReader.hpp"
#include "game/Movie/Server/ServerEnvelope.hpp"

using Movie::Server::ServerResponseEncrypt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);  // every unreadable reply is logged
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<ServerResponseEncrypt> quick = Movie::Server::QuickReadReply(text);
    if (quick) {
        ServerResponseEncrypt general;
        try {
            general = Engine::ParseJson<nlohmann::ordered_json>(text).get<ServerResponseEncrypt>();
        } catch (const nlohmann::json::exception&) {
            FUZZ_CHECK(false, "the general reader reads what the fast reader read");
        }
        FUZZ_CHECK(general.code == quick->code, "both readers read the same code");
        FUZZ_CHECK(general.message == quick->message, "both readers read the same message");
        FUZZ_CHECK(general.data == quick->data, "both readers read the same data");
    }

    try {
        (void)Movie::Server::ServerEnvelope::ReadReply(text, Fuzz::kPayloadKey);
    } catch (const std::runtime_error&) {
        // Data that cannot be decrypted: the one error the reader promises.
    }
    return 0;
}
