// The envelope on its own: opening a request and sealing a reply of typical size.

#include <benchmark/benchmark.h>

#include "server/src/envelope/envelope_codec.h"

namespace {

const QuizServer::EnvelopeCodec& Codec() {
    static const QuizServer::EnvelopeCodec codec("S4lT7eNv3L0pE8sIgN1nG5aLtQ2wE6rT",
                                                 "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2a");
    return codec;
}

void BM_OpenRequest(benchmark::State& state) {
    const std::string body = Codec().SealRequest({{"reward_type", 1}, {"reward", 30}, {"source", 2}},
                                                 "tok-0123456789abcdef0123456789abcdef0123", 1767000000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Codec().OpenRequest(body));
    }
}

void BM_SealReply(benchmark::State& state) {
    const nlohmann::ordered_json data = {{"current_question_info",
                                          {{"question", "这段片段出自哪部电影？"},
                                           {"point", "哪部电影"},
                                           {"video_url", "http://127.0.0.1:8787/prod/static/clips/c01.mp4"},
                                           {"error_answers", {"长夜将明", "糖果工厂的秘密", "星火邮局"}},
                                           {"right_answer", "雾港来信"}}}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Codec().SealReply(0, "ok", data));
    }
}

}  // namespace

BENCHMARK(BM_OpenRequest);
BENCHMARK(BM_SealReply);
