// One request envelope built and one reply read, for a payload of about 300 bytes: the
// client-side cost of every server call apart from the network.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.hpp"
#include "game/Movie/Server/AESUtils.hpp"
#include "game/Movie/Server/ServerEnvelope.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/JsonRecord.hpp"

namespace {

using Movie::Server::ServerEnvelope;
using Movie::Server::ServerManager;
using Json = nlohmann::ordered_json;

// Times the building of signed, encrypted requests and the reading of encrypted replies, first as
// whole calls, then against bare OpenSSL, then stage by stage. All rows start from the same sample
// record, so their figures can be set side by side. Building gets key and salt as arguments, while
// ReadResponse is given only the reply text, so Configure has to run before it with the same key
// that SampleReply encrypts with. Inputs are prepared ahead of each state loop and stay out of the
// timing.
constexpr const char* kKey = "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2a";
constexpr const char* kSalt = "S4lT7eNv3L0pE8sIgN1nG5aLtQ2wE6rT";

// The fields are listed again in MQ_JSON_RECORD, which is what lets Json(record) and get work, and
// SampleRecord fills them by position. Adding or reordering a field means changing all three
// places.
struct Answer {
    int32_t question_id = 0;
    int32_t result = 0;
    std::string video_url;
    std::vector<std::string> answers;
    std::string note;
};
MQ_JSON_RECORD(Answer, question_id, result, video_url, answers, note)

Answer SampleRecord() {
    // Each answer is two characters of three UTF-8 bytes, so multi-byte text goes through the JSON
    // code too. The 120 filler letters set most of the payload's size.
    return Answer{1234,
                  1,
                  "https://cdn.example.org/clips/quiz/000123.mp4",
                  {"甲片", "乙片", "丙片", "丁片"},
                  std::string(120, 'x')};
}

// May be called repeatedly: the store is opened only if none is open yet, while the settings are
// written again each time.
void Configure() {
    // Reading a reply looks at the stored session; run alone, this program opens a store.
    if (!Engine::PlayerPrefs::IsOpen()) {
        // The static initialiser runs once per process, and the process id in the name keeps
        // parallel runs apart.
        static const std::filesystem::path dir = [] {
            std::filesystem::path d =
                std::filesystem::temp_directory_path() / ("mq-envelope-bench-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            return d;
        }();
        Engine::PlayerPrefs::Open(dir);
    }
    Movie::Server::ServerSettings settings;
    settings.server_base_url = "https://quiz.example.org/prod";
    settings.payload_key = kKey;
    settings.envelope_signing_salt = kSalt;
    settings.form_signing_salt = kSalt;
    ServerManager::SetSettings(settings);
}

// The record is encrypted as JSON text and placed as a string in an outer JSON object, so a reader
// has to parse twice, with decryption in between.
std::string SampleReply() {
    const std::string data = Json(SampleRecord()).dump();
    return Json{{"code", 0}, {"message", "ok"}, {"data", *ServerManager::AESUtils::AesEncrypt(data, kKey)}}
        .dump();
}

void BM_BuildRequestEnvelope(benchmark::State& state) {
    const Json record = SampleRecord();
    state.counters["payload_bytes"] =
        static_cast<double>(ServerEnvelope::PayloadText(record, "tok-abc-123").size());
    int64_t t = 1767000000;
    for (auto _ : state) {
        // The time goes up before each call, so no two iterations sign the same text. The record
        // is already JSON here; converting it is not timed.
        benchmark::DoNotOptimize(ServerEnvelope::RequestBody(record, "tok-abc-123", ++t, kSalt, kKey));
    }
}
BENCHMARK(BM_BuildRequestEnvelope);

void BM_ReadReply(benchmark::State& state) {
    Configure();
    const std::string reply = SampleReply();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ServerManager::ReadResponse<Answer>(reply));
    }
}
BENCHMARK(BM_ReadReply);

// The figure to compare with the 25 µs budget: one request built (from the record, as
// the typed call does) and one reply read.
void BM_BuildRequestAndReadReply(benchmark::State& state) {
    Configure();
    const Answer record = SampleRecord();
    const std::string reply = SampleReply();
    int64_t t = 1767000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ServerEnvelope::RequestBody(Json(record), "tok-abc-123", ++t, kSalt, kKey));
        benchmark::DoNotOptimize(ServerManager::ReadResponse<Answer>(reply));
    }
}
BENCHMARK(BM_BuildRequestAndReadReply);

// The floor of the figure above: the same crypto on the same bytes straight through
// OpenSSL with contexts reused, a random IV and Base64 each way, and no JSON. What the
// envelope costs beyond it is our own code.
void BM_EnvelopeFloor(benchmark::State& state) {
    const std::string request = ServerEnvelope::PayloadText(Json(SampleRecord()), "tok-abc-123");
    const std::string replyData = Json(SampleRecord()).dump();
    const std::string salt = kSalt;
    // Fetched once, so that the loop does not pay for looking the algorithms up.
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CFB", nullptr);
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_CIPHER_CTX* enc = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* dec = EVP_CIPHER_CTX_new();
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    const auto* key = reinterpret_cast<const unsigned char*>(kKey);
    // Sets cipher and key without an IV. Later calls pass null for both and supply only the IV,
    // which keeps the expanded key. The key is read as raw bytes, and AES-256 needs 32 of them.
    EVP_CipherInit_ex2(enc, cipher, key, nullptr, 1, nullptr);
    EVP_CipherInit_ex2(dec, cipher, key, nullptr, 0, nullptr);
    std::array<unsigned char, 16> iv{};
    // The reply as it arrives: IV + padded ciphertext in Base64.
    std::vector<unsigned char> sealed(16 + replyData.size() + 16);
    RAND_bytes(sealed.data(), 16);
    int n = 0;
    EVP_CipherInit_ex2(enc, nullptr, nullptr, sealed.data(), 1, nullptr);
    std::vector<unsigned char> padded(replyData.begin(), replyData.end());
    // Padding is added by hand because CFB is a stream mode and OpenSSL adds none. 300 bytes get 4
    // bytes of value 4; 304 bytes get a whole block of 16. Both arguments are computed before the
    // vector grows.
    padded.insert(padded.end(), 16 - padded.size() % 16, static_cast<unsigned char>(16 - padded.size() % 16));
    EVP_CipherUpdate(enc, sealed.data() + 16, &n, padded.data(), static_cast<int>(padded.size()));
    sealed.resize(16 + padded.size());
    // Base64 turns every started group of 3 bytes into 4 characters: 320 bytes give 428.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string replyText(4 * ((sealed.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(replyText.data()), sealed.data(),
                    static_cast<int>(sealed.size()));
    // Fixed sizes, with no check in the loop: the IV and padded payload, once in Base64 with the
    // closing zero, must fit in 4096 bytes. A much larger sample record needs larger buffers.
    std::vector<unsigned char> out(4096);
    std::string text(4096, '\0');
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int hashLength = 0;
    int64_t t = 1767000000;
    for (auto _ : state) {
        // Request: MD5 of payload + salt + time, then the payload padded and encrypted.
        const std::string signedText = request + salt + std::to_string(++t);
        EVP_DigestInit_ex2(digest, md5, nullptr);
        EVP_DigestUpdate(digest, signedText.data(), signedText.size());
        EVP_DigestFinal_ex(digest, hash, &hashLength);
        // A fresh IV per request, copied in front of the ciphertext because the receiver needs it
        // to decrypt.
        RAND_bytes(iv.data(), 16);
        std::copy(iv.begin(), iv.end(), out.begin());
        // Refills the vector from the plain request, since the last round left its padding in it.
        padded.assign(request.begin(), request.end());
        padded.insert(padded.end(), 16 - padded.size() % 16,
                      static_cast<unsigned char>(16 - padded.size() % 16));
        EVP_CipherInit_ex2(enc, nullptr, nullptr, iv.data(), 1, nullptr);
        EVP_CipherUpdate(enc, out.data() + 16, &n, padded.data(), static_cast<int>(padded.size()));
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), out.data(),
                        static_cast<int>(16 + padded.size()));
        benchmark::DoNotOptimize(text.data());
        // Reply: Base64 back to bytes, then decrypted.
        const int decoded =
            EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(replyText.data()),
                            static_cast<int>(replyText.size()));
        // The buffer can be reused, as the finished request is already in text. EVP_DecodeBlock
        // counts a zero byte for each closing equals sign, so up to two extra bytes may be
        // decrypted; padding is not stripped either.
        EVP_CipherInit_ex2(dec, nullptr, nullptr, out.data(), 0, nullptr);
        EVP_CipherUpdate(dec, out.data() + 16, &n, out.data() + 16, decoded - 16);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_MD_CTX_free(digest);
    EVP_CIPHER_CTX_free(dec);
    EVP_CIPHER_CTX_free(enc);
    EVP_MD_free(md5);
    EVP_CIPHER_free(cipher);
}
BENCHMARK(BM_EnvelopeFloor);

}  // namespace

// The stages of the figure above, each alone, to see where its time goes.
namespace {
void BM_Stage_RecordToJson(benchmark::State& state) {
    const Answer record = SampleRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json(record));
}
BENCHMARK(BM_Stage_RecordToJson);
// Starts from ready JSON, so this row leaves out the conversion measured above.
void BM_Stage_PayloadText(benchmark::State& state) {
    const Json record = SampleRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(ServerEnvelope::PayloadText(record, "tok-abc-123"));
}
BENCHMARK(BM_Stage_PayloadText);
// Payload and time are both fixed, so every iteration signs identical input.
void BM_Stage_Sign(benchmark::State& state) {
    const std::string p = ServerEnvelope::PayloadText(Json(SampleRecord()), "tok-abc-123");
    for (auto _ : state)
        benchmark::DoNotOptimize(ServerEnvelope::Sign(p, kSalt, 1767000000));
}
BENCHMARK(BM_Stage_Sign);
void BM_Stage_Encrypt(benchmark::State& state) {
    const std::string p = ServerEnvelope::PayloadText(Json(SampleRecord()), "tok-abc-123");
    for (auto _ : state)
        benchmark::DoNotOptimize(ServerManager::AESUtils::AesEncrypt(p, kKey));
}
BENCHMARK(BM_Stage_Encrypt);
void BM_Stage_OuterParse(benchmark::State& state) {
    const std::string reply = SampleReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(reply));
}
BENCHMARK(BM_Stage_OuterParse);
// The input is the encrypted data string alone, without the outer object around it.
void BM_Stage_Decrypt(benchmark::State& state) {
    const std::string c = *ServerManager::AESUtils::AesEncrypt(Json(SampleRecord()).dump(), kKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(ServerManager::AESUtils::AesDecrypt(c, kKey));
}
BENCHMARK(BM_Stage_Decrypt);
// Covers two steps together: parsing the decrypted text and filling an Answer from it.
void BM_Stage_InnerParseAndGet(benchmark::State& state) {
    const std::string d = Json(SampleRecord()).dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(d).get<Answer>());
}
BENCHMARK(BM_Stage_InnerParseAndGet);
}  // namespace
