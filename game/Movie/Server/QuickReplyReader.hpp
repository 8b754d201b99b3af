#pragma once

#include <optional>
#include <string_view>

#include "game/Movie/Server/ServerResponse.hpp"

namespace Movie::Server {

// Reads the shape every reply of the game server has — one object with "code" (an
// integer of up to nine digits), "message" and "data" (texts of printable ASCII without
// escapes; "data" may also be null), each at most once, in any order — without the
// general JSON reader, which spends most of a reply's reading time on the long
// ciphertext. Any other text (unknown fields, escapes, other characters, fractions,
// broken JSON) is none: the caller then reads it with the general reader, so the
// outcome never depends on which reader read it.
std::optional<ServerResponseEncrypt> QuickReadReply(std::string_view text);

}  // namespace Movie::Server
