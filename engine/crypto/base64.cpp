#include "engine/crypto/base64.h"

#include <openssl/evp.h>

namespace Engine::Crypto {

namespace {

bool IsStandardAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (!bytes.empty()) {
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                            static_cast<int>(bytes.size()));
        out.resize(static_cast<std::size_t>(written));
    }
    return out;
}

namespace {

int StandardValue(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '+' ? 62 : 63;
}

}  // namespace

Bytes Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw CryptoError("Base64 text length is not a multiple of 4");
    }
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || !IsStandardAlphabet(c)) {
            throw CryptoError("Base64 text contains an invalid character");
        }
    }
    if (padding > 2) {
        throw CryptoError("Base64 text has too much padding");
    }
    // The last character before the padding carries bits that no byte uses; they must be
    // zero, or several texts would decode to the same bytes (one envelope, many spellings).
    if (padding > 0 && (StandardValue(text[text.size() - 1 - padding]) & (padding == 1 ? 0x03 : 0x0f)) != 0) {
        throw CryptoError("Base64 text has non-zero unused bits");
    }
    Bytes out(text.size() / 4 * 3);
    if (text.empty()) {
        return out;
    }
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) {
        throw CryptoError("Base64 text cannot be decoded");
    }
    // EVP_DecodeBlock counts the padded positions as zero bytes.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

// Written directly in the URL-safe alphabet: one pass, no padding to strip afterwards.
std::string Base64UrlEncode(ByteView bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text((bytes.size() * 4 + 2) / 3, '\0');
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *out++ = kAlphabet[(n >> 18) & 63];
        *out++ = kAlphabet[(n >> 12) & 63];
        *out++ = kAlphabet[(n >> 6) & 63];
        *out++ = kAlphabet[n & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        const std::uint32_t n =
            (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        *out++ = kAlphabet[(n >> 18) & 63];
        *out++ = kAlphabet[(n >> 12) & 63];
        if (rest == 2) {
            *out++ = kAlphabet[(n >> 6) & 63];
        }
    }
    return text;
}

Bytes Base64UrlDecode(std::string_view text) {
    if (text.size() % 4 == 1) {
        throw CryptoError("URL-safe Base64 text has an impossible length");
    }
    std::string standard;
    standard.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '+' || c == '/' || c == '=') {
            throw CryptoError("URL-safe Base64 text contains an invalid character");
        }
        standard.push_back(c == '-' ? '+' : (c == '_' ? '/' : c));
    }
    standard.append((4 - standard.size() % 4) % 4, '=');
    return Base64Decode(standard);
}

}  // namespace Engine::Crypto
