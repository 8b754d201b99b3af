#pragma once

#include "engine/crypto/bytes.h"

namespace Engine::Crypto {

// Standard Base64 (RFC 4648 section 4) with "=" padding.
std::string Base64Encode(ByteView bytes);
// Strict decoding: length a multiple of 4, only the standard alphabet, at most two "="
// and only at the end. Throws CryptoError otherwise.
Bytes Base64Decode(std::string_view text);

// URL-safe Base64 without padding: the standard text with "+" -> "-", "/" -> "_" and
// every "=" removed.
std::string Base64UrlEncode(ByteView bytes);
// The same text appended to `out` (no intermediate string).
void AppendBase64Url(std::string& out, ByteView bytes);
// Accepts the URL-safe alphabet, restores the missing "=" padding and decodes.
// A length of 4k+1 can never be produced by an encoder and is rejected (CryptoError).
Bytes Base64UrlDecode(std::string_view text);

// What the envelope's payload reader accepts: either alphabet ("-" and "+", "_" and "/"
// alike), the "=" padding written or left out. The text is read as if the missing "="
// were appended, then decoded as strictly as Base64Decode (the same refusals).
Bytes Base64DecodeEitherAlphabet(std::string_view text);

}  // namespace Engine::Crypto
