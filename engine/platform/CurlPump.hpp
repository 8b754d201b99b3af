#pragma once

#include <memory>

namespace Engine::detail {

struct WebTransfer;

// The one libcurl multi handle of the process. Transfers share its connection cache
// (keep-alive, TLS sessions) and advance without blocking in a frame-update hook;
// completions are delivered there, on the main thread.
class CurlPump {
public:
    static CurlPump& Instance();

    // Starts a transfer; a refused URL or a setup failure completes in the next frame.
    void Start(const std::shared_ptr<WebTransfer>& transfer);
    // Stops a running transfer and completes it at once as aborted.
    void Abort(WebTransfer& transfer);
    // One non-blocking step: moves data, then completes finished transfers.
    void Poll();

    size_t ActiveCount() const;
    // Sleeps until a running transfer has network activity or `seconds` pass; returns at
    // once when nothing runs. For the idle time between frames, never inside one.
    void WaitForActivity(double seconds);
    // Closes every pooled keep-alive connection; only when no transfer runs.
    bool CloseIdleConnections();

    CurlPump(const CurlPump&) = delete;
    CurlPump& operator=(const CurlPump&) = delete;

private:
    CurlPump();
    ~CurlPump();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine::detail
