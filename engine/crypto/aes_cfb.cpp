#include "engine/crypto/aes_cfb.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>

#include <memory>

#include "engine/crypto/random.h"

namespace Engine::Crypto {

namespace {

struct CipherDeleter {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

const EVP_CIPHER* Cipher() {
    static const std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-256-CFB", nullptr));
    if (!cipher) {
        throw CryptoError("cipher not available: AES-256-CFB");
    }
    return cipher.get();
}

// A cipher context per thread and direction that remembers the key it was set up with:
// a call with the same key only sets the new IV, which spares the key schedule and the
// provider's parameter lookups (most of the cost of a short message).
class KeyedContext {
public:
    KeyedContext() : m_ctx(EVP_CIPHER_CTX_new()) {
        if (!m_ctx) {
            throw CryptoError("cannot allocate a cipher context");
        }
    }
    ~KeyedContext() { OPENSSL_cleanse(m_key.data(), m_key.size()); }
    KeyedContext(const KeyedContext&) = delete;
    KeyedContext& operator=(const KeyedContext&) = delete;

    EVP_CIPHER_CTX* Init(ByteView key, const std::uint8_t* iv, bool encrypt) {
        const int enc = encrypt ? 1 : 0;
        const bool sameKey = m_keyed && std::equal(key.begin(), key.end(), m_key.begin());
        m_keyed = false;  // until the init below has succeeded
        const int ok = sameKey ? EVP_CipherInit_ex2(m_ctx.get(), nullptr, nullptr, iv, enc, nullptr)
                               : EVP_CipherInit_ex2(m_ctx.get(), Cipher(), key.data(), iv, enc, nullptr);
        if (ok != 1) {
            throw CryptoError("AES-256-CFB operation failed");
        }
        std::copy(key.begin(), key.end(), m_key.begin());
        m_keyed = true;
        return m_ctx.get();
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> m_ctx;
    std::array<std::uint8_t, kAesKeySize> m_key{};
    bool m_keyed = false;
};

EVP_CIPHER_CTX* ThreadContext(ByteView key, const std::uint8_t* iv, bool encrypt) {
    thread_local KeyedContext encrypting;
    thread_local KeyedContext decrypting;
    return (encrypt ? encrypting : decrypting).Init(key, iv, encrypt);
}

void CheckKey(ByteView key) {
    if (key.size() != kAesKeySize) {
        throw CryptoError("AES-256 key must be 32 bytes");
    }
}

// CFB is a stream mode, so the cipher itself adds no padding; the output length always
// equals the input length.
void RunCipher(ByteView key, const std::uint8_t* iv, ByteView input, std::uint8_t* output, bool encrypt) {
    EVP_CIPHER_CTX* ctx = ThreadContext(key, iv, encrypt);
    int outLength = 0;
    int finalLength = 0;
    if (EVP_CipherUpdate(ctx, output, &outLength, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx, output + outLength, &finalLength) != 1 ||
        static_cast<std::size_t>(outLength + finalLength) != input.size()) {
        throw CryptoError("AES-256-CFB operation failed");
    }
}

}  // namespace

void AesCfbEncryptInto(ByteView key, ByteView plaintext, const Iv& iv, Bytes& out) {
    CheckKey(key);
    const std::size_t padLength = kAesBlockSize - plaintext.size() % kAesBlockSize;
    // IV, then the padded plaintext, enciphered in place (CFB allows it).
    out.resize(kAesBlockSize + plaintext.size() + padLength);
    std::copy(iv.begin(), iv.end(), out.begin());
    std::copy(plaintext.begin(), plaintext.end(), out.begin() + kAesBlockSize);
    std::fill(out.end() - static_cast<std::ptrdiff_t>(padLength), out.end(),
              static_cast<std::uint8_t>(padLength));
    std::uint8_t* body = out.data() + kAesBlockSize;
    RunCipher(key, iv.data(), ByteView(body, out.size() - kAesBlockSize), body, true);
}

Bytes AesCfbEncrypt(ByteView key, ByteView plaintext, const Iv& iv) {
    Bytes out;
    AesCfbEncryptInto(key, plaintext, iv, out);
    return out;
}

Bytes AesCfbEncrypt(ByteView key, ByteView plaintext) {
    Iv iv;
    FillRandom(iv);
    return AesCfbEncrypt(key, plaintext, iv);
}

namespace {

// Decrypts into `text` (bytes or characters) and removes the padding; whether it was valid.
template <class Buffer>
bool DecryptUnpadded(ByteView key, ByteView ivAndCiphertext, Buffer& text) {
    CheckKey(key);
    if (ivAndCiphertext.size() < 2 * kAesBlockSize) {
        throw CryptoError("ciphertext is too short");
    }
    const std::size_t cipherLength = ivAndCiphertext.size() - kAesBlockSize;
    if (cipherLength % kAesBlockSize != 0) {
        throw CryptoError("ciphertext is not a whole number of blocks");
    }
    text.resize(cipherLength);
    auto* out = reinterpret_cast<std::uint8_t*>(text.data());
    RunCipher(key, ivAndCiphertext.data(), ivAndCiphertext.subspan(kAesBlockSize), out, false);

    // Every byte of the last block is visited whatever the padding says; no branch depends
    // on the plaintext.
    const unsigned padLength = out[cipherLength - 1];
    unsigned bad = static_cast<unsigned>(padLength - 1u) >> 8;                            // 0 -> all ones
    bad |= static_cast<unsigned>(static_cast<unsigned>(kAesBlockSize) - padLength) >> 8;  // > 16
    for (unsigned i = 0; i < kAesBlockSize; ++i) {
        const unsigned inPadding = static_cast<unsigned>(i - padLength) >> 8;  // all ones when i < pad
        bad |= inPadding & (out[cipherLength - 1 - i] ^ padLength);
    }
    const unsigned valid = 1u ^ (((bad & 0xffu) + 0xffu) >> 8);
    const unsigned validMask = 0u - valid;
    const std::size_t removed = (padLength & validMask) | (kAesBlockSize & ~validMask);
    text.resize(cipherLength - removed);
    return valid == 1u;
}

}  // namespace

CfbPlaintext AesCfbDecryptPadding(ByteView key, ByteView ivAndCiphertext) {
    CfbPlaintext out;
    out.paddingValid = DecryptUnpadded(key, ivAndCiphertext, out.text);
    return out;
}

std::string AesCfbDecryptText(ByteView key, ByteView ivAndCiphertext) {
    std::string text;
    if (!DecryptUnpadded(key, ivAndCiphertext, text)) {
        throw CryptoError("bad padding");
    }
    return text;
}

Bytes AesCfbDecrypt(ByteView key, ByteView ivAndCiphertext) {
    CfbPlaintext plain = AesCfbDecryptPadding(key, ivAndCiphertext);
    if (!plain.paddingValid) {
        throw CryptoError("bad padding");
    }
    return std::move(plain.text);
}

}  // namespace Engine::Crypto
