#include "engine/crypto/md5.h"

#include <openssl/evp.h>

#include <memory>

namespace Engine::Crypto {

namespace {

struct DigestDeleter {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct ContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// The fetched algorithm is shared and immutable; each thread keeps its own context so
// that hashing allocates nothing after the first call.
EVP_MD* FetchDigest(const char* name) {
    EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    if (md == nullptr) {
        throw CryptoError(std::string("digest not available: ") + name);
    }
    return md;
}

std::string DigestHex(const EVP_MD* md, ByteView bytes) {
    thread_local std::unique_ptr<EVP_MD_CTX, ContextDeleter> ctx(EVP_MD_CTX_new());
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex2(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out, &length) != 1) {
        throw CryptoError("digest computation failed");
    }
    return HexEncode(ByteView(out, length));
}

}  // namespace

std::string Md5Hex(ByteView bytes) {
    static const std::unique_ptr<EVP_MD, DigestDeleter> md(FetchDigest("MD5"));
    return DigestHex(md.get(), bytes);
}

std::string Sha256Hex(ByteView bytes) {
    static const std::unique_ptr<EVP_MD, DigestDeleter> md(FetchDigest("SHA256"));
    return DigestHex(md.get(), bytes);
}

}  // namespace Engine::Crypto
