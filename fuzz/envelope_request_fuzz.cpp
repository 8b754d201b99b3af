// The server's envelope reader on raw request bodies: anything that is not a valid
// envelope is refused with an EnvelopeError (nothing else escapes), and what it opens is
// a payload object of version "1".

#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.hpp"
#include "fuzz/FuzzSecrets.hpp"
#include "server/src/envelope/envelope_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QuizServer::EnvelopeCodec codec(Fuzz::kSigningSalt, Fuzz::kPayloadKey);
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        const QuizServer::OpenedRequest opened = codec.OpenRequest(body);
        FUZZ_CHECK(opened.payload.is_object(), "an opened payload is an object");
        FUZZ_CHECK(opened.payload.value("version", "") == "1", "an opened payload has version 1");
        FUZZ_CHECK(!opened.replayKey.empty(), "an opened envelope has a replay key");
    } catch (const QuizServer::EnvelopeError&) {
    }
    return 0;
}
