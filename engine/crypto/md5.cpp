#include "engine/crypto/md5.h"

#include <openssl/evp.h>

#include <memory>
#include <span>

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

ByteView PieceBytes(ByteView bytes) {
    return bytes;
}
ByteView PieceBytes(std::string_view text) {
    return AsBytes(text);
}

template <class Pieces>
std::string DigestHex(const EVP_MD* md, const Pieces& pieces) {
    thread_local std::unique_ptr<EVP_MD_CTX, ContextDeleter> ctx(EVP_MD_CTX_new());
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    bool ok = ctx && EVP_DigestInit_ex2(ctx.get(), md, nullptr) == 1;
    for (const auto& piece : pieces) {
        const ByteView bytes = PieceBytes(piece);
        ok = ok && EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) == 1;
    }
    if (!ok || EVP_DigestFinal_ex(ctx.get(), out, &length) != 1) {
        throw CryptoError("digest computation failed");
    }
    return HexEncode(ByteView(out, length));
}

const EVP_MD* Md5() {
    static const std::unique_ptr<EVP_MD, DigestDeleter> md(FetchDigest("MD5"));
    return md.get();
}

}  // namespace

std::string Md5Hex(ByteView bytes) {
    return DigestHex(Md5(), std::span<const ByteView>(&bytes, 1));
}

std::string Md5Hex(std::initializer_list<std::string_view> pieces) {
    return DigestHex(Md5(), pieces);
}

std::string Sha256Hex(ByteView bytes) {
    static const std::unique_ptr<EVP_MD, DigestDeleter> md(FetchDigest("SHA256"));
    return DigestHex(md.get(), std::span<const ByteView>(&bytes, 1));
}

}  // namespace Engine::Crypto
