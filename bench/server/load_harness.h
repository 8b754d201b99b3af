#pragma once

#include <httplib.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Drives one server with C concurrent keep-alive connections, each sending its own list
// of prepared POST bodies in order, and collects the latency of every request.
struct LoadResult {
    double seconds = 0;
    std::size_t requests = 0;
    std::size_t errors = 0;  // transport failures and replies the check refused
    double p50Micros = 0;
    double p99Micros = 0;
    // CPU time of the whole process (client and server threads) per request: unlike the
    // rates it does not depend on how busy the rest of the machine is.
    double cpuMicrosPerRequest = 0;
};

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Request {
    std::string path;
    std::string body;
};

// check(reply body) -> true when the reply is what the request should get.
inline LoadResult RunLoad(int port, const std::vector<std::vector<Request>>& perConnection,
                          const std::function<bool(const std::string&)>& check) {
    std::vector<std::vector<double>> latencies(perConnection.size());
    std::vector<std::size_t> errors(perConnection.size(), 0);
    std::vector<std::thread> threads;
    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = ProcessCpuSeconds();
    for (std::size_t c = 0; c < perConnection.size(); ++c) {
        threads.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", port);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            latencies[c].reserve(perConnection[c].size());
            for (const Request& r : perConnection[c]) {
                const auto t0 = std::chrono::steady_clock::now();
                const auto res = http.Post(r.path, r.body, "application/json");
                const auto t1 = std::chrono::steady_clock::now();
                latencies[c].push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                if (!res || res->status != 200 || !check(res->body)) {
                    ++errors[c];
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    LoadResult result;
    const double cpuSeconds = ProcessCpuSeconds() - cpuStarted;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::vector<double> all;
    for (std::size_t c = 0; c < perConnection.size(); ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        result.errors += errors[c];
    }
    result.requests = all.size();
    result.cpuMicrosPerRequest = all.empty() ? 0 : cpuSeconds * 1e6 / static_cast<double>(all.size());
    std::sort(all.begin(), all.end());
    if (!all.empty()) {
        result.p50Micros = all[all.size() / 2];
        result.p99Micros = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return result;
}
