// Sequential keep-alive POSTs to a loopback server: through WebRequest (multi handle
// polled by frames) and, for comparison, plain libcurl reusing one easy handle.
// One iteration = kRequests requests; compare the two rows' times as a ratio, with
// --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true (loopback
// timings drift over a run; interleaving keeps the drift out of the ratio).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <stdexcept>
#include <string>

#include "engine/core/FrameLoop.hpp"
#include "engine/platform/WebRequest.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"

namespace {

constexpr int kRequests = 1000;
const std::string kBody = R"({"t":1735600000,"sign":"0123456789abcdef0123456789abcdef","params":"AAAA"})";

WebRequestTesting::LoopbackServer& Server() {
    static auto* server = [] {
        auto* s = new WebRequestTesting::LoopbackServer();
        s->server().Post("/api", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(R"({"code":0,"message":"ok","data":")" + std::to_string(req.body.size()) + "\"}",
                            "application/json");
        });
        s->Start();
        return s;
    }();
    return *server;
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void BM_WebRequestKeepAlivePosts(benchmark::State& state) {
    const std::string url = Server().HttpUrl("/api");
    auto& loop = Engine::FrameLoop::Instance();
    int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            Engine::WebRequest request = Engine::WebRequest::Post(url, kBody, "application/json");
            request.SetTimeout(3);
            request.Send();
            // Like the app between frames: idle until the network has news or the
            // frame budget is spent, then run the next frame.
            while (!request.isDone()) {
                loop.RunFrame();
                ++frames;
                if (!request.isDone()) {
                    Engine::WebRequest::WaitForNetwork(1.0 / 60.0);
                }
            }
            if (request.result() != Engine::WebRequest::Result::Success) {
                state.SkipWithError(request.error().c_str());
                return;
            }
            benchmark::DoNotOptimize(request.data().size());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    state.counters["frames_per_request"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations() * kRequests);
}
BENCHMARK(BM_WebRequestKeepAlivePosts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainCurlKeepAlivePosts(benchmark::State& state) {
    const std::string url = Server().HttpUrl("/api");
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(kBody.size()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 3000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            if (const CURLcode rc = curl_easy_perform(easy); rc != CURLE_OK) {
                state.SkipWithError(curl_easy_strerror(rc));
                break;
            }
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_PlainCurlKeepAlivePosts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
