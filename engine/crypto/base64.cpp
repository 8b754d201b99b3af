#include "engine/crypto/base64.h"

#include <array>

namespace Engine::Crypto {

namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Sextet values by character; -1 for characters outside the alphabet, including "=".
using DecodeTable = std::array<std::int8_t, 256>;

constexpr DecodeTable MakeTable(bool standard, bool urlSafe) {
    DecodeTable t{};
    for (auto& v : t) {
        v = -1;
    }
    for (int i = 0; i < 62; ++i) {
        t[static_cast<unsigned char>(kStandard[i])] = static_cast<std::int8_t>(i);
    }
    if (standard) {
        t['+'] = 62;
        t['/'] = 63;
    }
    if (urlSafe) {
        t['-'] = 62;
        t['_'] = 63;
    }
    return t;
}

constexpr DecodeTable kStandardTable = MakeTable(true, false);
constexpr DecodeTable kUrlSafeTable = MakeTable(false, true);
constexpr DecodeTable kEitherTable = MakeTable(true, true);

// Encodes into `out`, which has room for the whole text; returns the end.
char* EncodeInto(char* out, ByteView bytes, const char* alphabet, bool pad) {
    const std::uint8_t* in = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[0] = alphabet[(v >> 18) & 63];
        out[1] = alphabet[(v >> 12) & 63];
        out[2] = alphabet[(v >> 6) & 63];
        out[3] = alphabet[v & 63];
        out += 4;
    }
    if (const std::size_t rest = n - i; rest > 0) {
        const std::uint32_t v =
            (std::uint32_t{in[i]} << 16) | (rest == 2 ? std::uint32_t{in[i + 1]} << 8 : 0);
        *out++ = alphabet[(v >> 18) & 63];
        *out++ = alphabet[(v >> 12) & 63];
        if (rest == 2) {
            *out++ = alphabet[(v >> 6) & 63];
        } else if (pad) {
            *out++ = '=';
        }
        if (pad) {
            *out++ = '=';
        }
    }
    return out;
}

// Strict decoding of `text` followed by `implied` "=" characters that are not written
// out. The checks and their messages are those of a plain strict decoder of the whole
// padded text, in the same order.
Bytes DecodeStrict(std::string_view text, std::size_t implied, const DecodeTable& table) {
    const std::size_t total = text.size() + implied;
    if (total % 4 != 0) {
        throw CryptoError("Base64 text length is not a multiple of 4");
    }
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t written = text.size();
    while (written > 0 && in[written - 1] == '=') {
        --written;
    }
    // Decoded in one pass that also ORs every sextet: a character outside the alphabet
    // (an "=" before the trailing run among them) makes it negative. The output is only
    // returned when nothing was wrong.
    const std::size_t padding = total - written;
    Bytes out(total / 4 * 3);  // trimmed by the padding once it is known to be valid
    std::uint8_t* o = out.data();
    int bad = 0;
    std::size_t i = 0;
    for (; i + 4 <= written; i += 4) {
        const int a = table[in[i]], b = table[in[i + 1]], c = table[in[i + 2]], d = table[in[i + 3]];
        bad |= a | b | c | d;
        const std::uint32_t v = (static_cast<std::uint32_t>(a) << 18) |
                                (static_cast<std::uint32_t>(b) << 12) | (static_cast<std::uint32_t>(c) << 6) |
                                static_cast<std::uint32_t>(d);
        o[0] = static_cast<std::uint8_t>(v >> 16);
        o[1] = static_cast<std::uint8_t>(v >> 8);
        o[2] = static_cast<std::uint8_t>(v);
        o += 3;
    }
    const std::size_t rest = written - i;  // characters before the padding in the last group
    for (std::size_t k = i; k < written; ++k) {
        bad |= table[in[k]];
    }
    if (bad < 0) {
        throw CryptoError("Base64 text contains an invalid character");
    }
    if (padding > 2) {
        throw CryptoError("Base64 text has too much padding");
    }
    // The last character before the padding carries bits that no byte uses; they must be
    // zero, or several texts would decode to the same bytes (one envelope, many spellings).
    if (padding > 0 && (table[in[written - 1]] & (padding == 1 ? 0x03 : 0x0f)) != 0) {
        throw CryptoError("Base64 text has non-zero unused bits");
    }
    if (rest > 0) {  // 2 or 3 characters before the padding
        std::uint32_t v = (static_cast<std::uint32_t>(table[in[i]]) << 18) |
                          (static_cast<std::uint32_t>(table[in[i + 1]]) << 12);
        if (rest == 3) {
            v |= static_cast<std::uint32_t>(table[in[i + 2]]) << 6;
        }
        *o++ = static_cast<std::uint8_t>(v >> 16);
        if (rest == 3) {
            *o++ = static_cast<std::uint8_t>(v >> 8);
        }
    }
    out.resize(out.size() - padding);
    return out;
}

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    EncodeInto(out.data(), bytes, kStandard, true);
    return out;
}

Bytes Base64Decode(std::string_view text) {
    return DecodeStrict(text, 0, kStandardTable);
}

void AppendBase64Url(std::string& out, ByteView bytes) {
    const std::size_t at = out.size();
    out.resize(at + (bytes.size() * 4 + 2) / 3);
    EncodeInto(out.data() + at, bytes, kUrlSafe, false);
}

std::string Base64UrlEncode(ByteView bytes) {
    std::string text;
    AppendBase64Url(text, bytes);
    return text;
}

Bytes Base64UrlDecode(std::string_view text) {
    if (text.size() % 4 == 1) {
        throw CryptoError("URL-safe Base64 text has an impossible length");
    }
    for (char c : text) {
        if (c == '+' || c == '/' || c == '=') {
            throw CryptoError("URL-safe Base64 text contains an invalid character");
        }
    }
    return DecodeStrict(text, (4 - text.size() % 4) % 4, kUrlSafeTable);
}

Bytes Base64DecodeEitherAlphabet(std::string_view text) {
    return DecodeStrict(text, (4 - text.size() % 4) % 4, kEitherTable);
}

}  // namespace Engine::Crypto
