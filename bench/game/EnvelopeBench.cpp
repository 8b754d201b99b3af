// One request envelope built and one reply read, for a payload of about 300 bytes: the
// client-side cost of every server call apart from the network.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/Movie/Server/AESUtils.hpp"
#include "game/Movie/Server/ServerEnvelope.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/JsonRecord.hpp"

namespace {

using Movie::Server::ServerEnvelope;
using Movie::Server::ServerManager;
using Json = nlohmann::ordered_json;

constexpr const char* kKey = "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2a";
constexpr const char* kSalt = "S4lT7eNv3L0pE8sIgN1nG5aLtQ2wE6rT";

struct Answer {
    int32_t question_id = 0;
    int32_t result = 0;
    std::string video_url;
    std::vector<std::string> answers;
    std::string note;
};
MQ_JSON_RECORD(Answer, question_id, result, video_url, answers, note)

Answer SampleRecord() {
    return Answer{1234,
                  1,
                  "https://cdn.example.org/clips/quiz/000123.mp4",
                  {"甲片", "乙片", "丙片", "丁片"},
                  std::string(120, 'x')};
}

void Configure() {
    Movie::Server::ServerSettings settings;
    settings.server_base_url = "https://quiz.example.org/prod";
    settings.payload_key = kKey;
    settings.envelope_signing_salt = kSalt;
    settings.form_signing_salt = kSalt;
    ServerManager::SetSettings(settings);
}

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

}  // namespace

// The stages of the figure above, each alone, to see where its time goes.
namespace {
void BM_Stage_RecordToJson(benchmark::State& state) {
    const Answer record = SampleRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json(record));
}
BENCHMARK(BM_Stage_RecordToJson);
void BM_Stage_PayloadText(benchmark::State& state) {
    const Json record = SampleRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(ServerEnvelope::PayloadText(record, "tok-abc-123"));
}
BENCHMARK(BM_Stage_PayloadText);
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
void BM_Stage_Decrypt(benchmark::State& state) {
    const std::string c = *ServerManager::AESUtils::AesEncrypt(Json(SampleRecord()).dump(), kKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(ServerManager::AESUtils::AesDecrypt(c, kKey));
}
BENCHMARK(BM_Stage_Decrypt);
void BM_Stage_InnerParseAndGet(benchmark::State& state) {
    const std::string d = Json(SampleRecord()).dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(d).get<Answer>());
}
BENCHMARK(BM_Stage_InnerParseAndGet);
}  // namespace
