#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/task/fwd.hpp"

namespace Engine {

class Texture2D;

namespace detail {
struct WebTransfer;
}

// One HTTP(S) or file:// request, driven by the frame loop: Send() starts it and
// returns at once; the transfer advances in the frame-update phase and completes
// there. Failures are results, never exceptions: after completion check
// isNetworkError() / isHttpError() and error().
//
// Safety rules that no caller can switch off: TLS peer and host verification are
// always on; plain http:// is only allowed to loopback hosts (127.0.0.0/8, ::1,
// localhost) and is refused before any connection is made; redirects are only
// followed to https://.
//
// Movable, not copyable. Destroying a request that is still in flight aborts it.
class WebRequest {
public:
    enum class Result : uint8_t {
        InProgress,           // not sent yet, or still running
        Success,              // a response arrived with a status below 400
        ConnectionError,      // no usable response: refused, DNS, TLS, time-out, aborted, bad URL
        ProtocolError,        // the server answered with a status of 400 or more
        DataProcessingError,  // the response arrived but its body could not be decoded
    };

    explicit WebRequest(std::string url, std::string method = "GET");
    ~WebRequest();
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string body, std::string contentType);
    // A GET whose body is decoded as a picture (PNG, JPEG) into an RGBA8 texture().
    static WebRequest GetTexture(std::string url);

    // Set before Send(). A name or value with CR/LF, or an empty or malformed name,
    // throws std::invalid_argument (it would forge headers).
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetBody(std::string body);
    void SetBody(std::span<const uint8_t> body);
    // Whole-request limit in seconds, connection and a stalled server included; 0 = none.
    void SetTimeout(double seconds);
    double timeout() const;
    // Largest response body accepted, in bytes; 0 = no limit. A body that declares or
    // reaches more is not buffered past the limit: the transfer stops and completes as a
    // DataProcessingError "Response larger than N bytes".
    void SetMaxResponseBytes(uint64_t bytes);
    // The body is written to the file at `path` as it arrives instead of being kept in
    // memory (data() stays empty; not for picture requests). The file is created, or
    // emptied, when the transfer starts. A transfer that succeeds leaves the whole body
    // there, flushed to the disk; one that fails in any way (connection, HTTP status, size
    // limit, abort) removes the file. A file that cannot be written completes the request
    // as a DataProcessingError "Cannot write <path>: <reason>".
    void SetDownloadFile(std::string path);
    // The URL came from outside (a server's reply: avatars, pictures, bundles): it may only
    // be http(s) — never file:// — to one of the allowed remote hosts, and redirects are
    // not followed. Refused before any connection, as a ConnectionError naming why.
    void SetFromRemoteSource();
    // The hosts such URLs may name (e.g. the game server's own host); empty = none.
    static void SetAllowedRemoteHosts(std::vector<std::string> hosts);
    static std::vector<std::string> AllowedRemoteHosts();
    // CA bundle used to verify the server (PEM file). Empty = the process default.
    void SetCaFile(std::string path);
    void SetDecodeImage(bool decode);

    // The CA bundle every request uses unless it names its own; empty = the system's.
    static void SetDefaultCaFile(std::string path);
    static std::string DefaultCaFile();
    // Drops the pooled keep-alive connections (e.g. when the network changes or a
    // server is shut down). Does nothing and returns false while requests run.
    static bool CloseIdleConnections();
    // For the idle time between frames: sleeps until a running request has network
    // activity or `seconds` pass (at most 1 s), so that replies are taken up at once
    // rather than at the next frame tick. Returns at once when nothing runs.
    static void WaitForNetwork(double seconds);

    // Starts the transfer (main thread). Sending twice throws std::logic_error.
    void Send();
    // Stops a running transfer; it completes at once as a ConnectionError "Request aborted".
    void Abort();
    // Aborts if running and releases the response; the request is done afterwards.
    void Dispose();

    // Sends and completes when the request is done, successfully or not: errors are
    // read from the request, never thrown. When `token` is cancelled first the
    // request is aborted and the task ends with OperationCanceledException.
    Task<> SendWebRequest();
    Task<> SendWebRequest(CancellationToken token);

    // Called once on the main thread when the request is done (also on abort). A
    // handler connected after completion is not called; check isDone() first.
    Connection OnCompleted(std::function<void()> handler);

    const std::string& url() const;
    const std::string& method() const;
    bool isDone() const;
    Result result() const;
    bool isNetworkError() const;       // ConnectionError or DataProcessingError
    bool isHttpError() const;          // ProtocolError (status >= 400)
    int64_t responseCode() const;      // 0 when no HTTP status arrived (and for file://)
    const std::string& error() const;  // empty on success

    std::string text() const;
    const std::vector<uint8_t>& data() const;
    // Case-insensitive; the last value wins when a header repeats. Empty if absent.
    std::string GetResponseHeader(const std::string& name) const;
    // The decoded picture of a texture request, else nullptr.
    std::shared_ptr<Texture2D> texture() const;

    // 0..1; 1 once done. Before the server states a length the download reads 0.
    float downloadProgress() const;
    float uploadProgress() const;
    uint64_t downloadedBytes() const;  // of the body, in memory or in the download file
    const std::vector<uint8_t>& uploadData() const;

private:
    std::shared_ptr<detail::WebTransfer> m_transfer;
};

}  // namespace Engine
