/*
 * Collects the settings of one web request in a shared WebTransfer, hands it to the CurlPump and
 * reads the outcome back from the same object. The per-request setters work only until sending;
 * after that the transfer's done flag decides when result, error text and picture become visible.
 * Awaiting a request rests on the same completion event that OnCompleted uses, with cancellation
 * turned into an abort. A moved-from request has no transfer: its setters throw, while its getters
 * return neutral values. The process-wide CA file and host list sit apart, behind one mutex.
 */
#include "engine/platform/WebRequest.hpp"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "engine/core/MainThread.hpp"
#include "engine/platform/CurlPump.hpp"
#include "engine/platform/WebTransfer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/TaskCompletionSource.hpp"

namespace Engine {
namespace {

std::mutex g_caMutex;
std::string g_defaultCaFile;
std::vector<std::string> g_allowedRemoteHosts;  // guarded by g_caMutex as well

// The characters HTTP allows in a token. Space, colon, CR, LF and NUL are not among them, so a
// method or header name cannot spill into the rest of the request.
bool IsTokenChar(char c) {
    static constexpr std::string_view kExtra = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           kExtra.find(c) != std::string_view::npos;
}

bool IsToken(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), IsTokenChar);
}

// Getters that return references need an object that outlives the call when they have nothing to
// show; these two are it.
const std::vector<uint8_t> kNoBytes;
const std::string kNoText;

}  // namespace

WebRequest::WebRequest(std::string url, std::string method)
    : m_transfer(std::make_shared<detail::WebTransfer>()) {
    if (!IsToken(method)) {
        throw std::invalid_argument("Invalid HTTP method: " + method);
    }
    m_transfer->url = std::move(url);
    m_transfer->method = std::move(method);
}

WebRequest::~WebRequest() {
    Dispose();
}

WebRequest::WebRequest(WebRequest&&) noexcept = default;

// The old transfer is disposed before its pointer is overwritten, so a request still running is
// aborted just as on destruction. The self-assignment test keeps a request from disposing itself.
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        Dispose();
        m_transfer = std::move(other.m_transfer);
    }
    return *this;
}

WebRequest WebRequest::Get(std::string url) {
    return WebRequest(std::move(url), "GET");
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    WebRequest request(std::move(url), "POST");
    request.SetBody(std::move(body));
    if (!contentType.empty()) {
        request.SetRequestHeader("Content-Type", contentType);
    }
    return request;
}

WebRequest WebRequest::GetTexture(std::string url) {
    WebRequest request(std::move(url), "GET");
    request.SetDecodeImage(true);
    return request;
}

namespace {
// Called first by each per-request setter and by both ways of sending, so a transfer already
// handed to the pump is not changed from here. Dispose also sets the sent flag, which closes a
// disposed request in the same way.
void RequireNotSent(const std::shared_ptr<detail::WebTransfer>& t, const char* what) {
    if (!t) {
        throw std::logic_error(std::string(what) + " on a moved-from web request");
    }
    if (t->sent) {
        throw std::logic_error(std::string(what) + " after the request was sent");
    }
}
}  // namespace

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    RequireNotSent(m_transfer, "SetRequestHeader");
    if (!IsToken(name)) {
        throw std::invalid_argument("Invalid header name: " + name);
    }
    if (value.find_first_of("\r\n") != std::string::npos || value.find('\0') != std::string::npos) {
        throw std::invalid_argument("Header value of " + name + " contains a line break");
    }
    // Header names ignore case, so setting "content-type" after "Content-Type" replaces the first
    // value instead of sending both. The new header goes to the end of the list.
    auto& headers = m_transfer->headers;
    auto same = [&](const detail::WebTransfer::Header& h) {
        return strcasecmp(h.first.c_str(), name.c_str()) == 0;
    };
    std::erase_if(headers, same);
    headers.emplace_back(name, value);
}

void WebRequest::SetBody(std::string body) {
    RequireNotSent(m_transfer, "SetBody");
    m_transfer->body.assign(body.begin(), body.end());
}

void WebRequest::SetBody(std::span<const uint8_t> body) {
    RequireNotSent(m_transfer, "SetBody");
    m_transfer->body.assign(body.begin(), body.end());
}

void WebRequest::SetMaxResponseBytes(uint64_t bytes) {
    RequireNotSent(m_transfer, "SetMaxResponseBytes");
    m_transfer->maxResponseBytes = bytes;
}

void WebRequest::SetDownloadFile(std::string path) {
    RequireNotSent(m_transfer, "SetDownloadFile");
    if (path.empty()) {
        throw std::invalid_argument("A download file needs a path");
    }
    // SetDecodeImage makes the mirrored check, so the two modes exclude each other whichever is
    // asked for first.
    if (m_transfer->decodeImage) {
        throw std::logic_error("A picture request keeps its body in memory; it has no download file");
    }
    m_transfer->downloadPath = std::move(path);
}

// 0.0004 s is 0.4 ms and is stored as 1 ms, while exactly 0 stays 0, meaning no limit. NaN fails
// the >= test and infinity the finite test, so both are refused.
void WebRequest::SetTimeout(double seconds) {
    RequireNotSent(m_transfer, "SetTimeout");
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        throw std::invalid_argument("Web request time-out must be a finite number of seconds >= 0");
    }
    // Round up so that a tiny positive limit never becomes "no limit".
    m_transfer->timeoutMs = static_cast<long>(std::ceil(seconds * 1000.0));
}

// Reads the stored whole milliseconds, so a limit set as 0.0004 comes back as 0.001.
double WebRequest::timeout() const {
    return m_transfer ? static_cast<double>(m_transfer->timeoutMs) / 1000.0 : 0.0;
}

void WebRequest::SetCaFile(std::string path) {
    RequireNotSent(m_transfer, "SetCaFile");
    m_transfer->caFile = std::move(path);
}

void WebRequest::SetDecodeImage(bool decode) {
    RequireNotSent(m_transfer, "SetDecodeImage");
    if (decode && !m_transfer->downloadPath.empty()) {
        throw std::logic_error("A picture request keeps its body in memory; it has no download file");
    }
    m_transfer->decodeImage = decode;
}

void WebRequest::SetFromRemoteSource() {
    RequireNotSent(m_transfer, "SetFromRemoteSource");
    m_transfer->remoteSourced = true;
}

void WebRequest::SetAllowedRemoteHosts(std::vector<std::string> hosts) {
    std::lock_guard lock(g_caMutex);
    g_allowedRemoteHosts = std::move(hosts);
}

// Returns a copy: a reference would be read after the lock is released, while another thread might
// be replacing the list.
std::vector<std::string> WebRequest::AllowedRemoteHosts() {
    std::lock_guard lock(g_caMutex);
    return g_allowedRemoteHosts;
}

void WebRequest::SetDefaultCaFile(std::string path) {
    std::lock_guard lock(g_caMutex);
    g_defaultCaFile = std::move(path);
}

std::string WebRequest::DefaultCaFile() {
    std::lock_guard lock(g_caMutex);
    return g_defaultCaFile;
}

bool WebRequest::CloseIdleConnections() {
    return detail::CurlPump::Instance().CloseIdleConnections();
}

void WebRequest::WaitForNetwork(double seconds) {
    detail::CurlPump::Instance().WaitForActivity(seconds);
}

// The thread check comes before the sent flag is set, so a call from the wrong thread throws and
// leaves the request still sendable. Once set, the flag is not cleared here: each request can be
// sent once.
void WebRequest::Send() {
    RequireNotSent(m_transfer, "Send");
    if (!MainThread::IsMainThread()) {
        throw std::logic_error("WebRequest::Send must be called on the main thread");
    }
    m_transfer->sent = true;
    detail::CurlPump::Instance().Start(m_transfer);
}

// Does nothing on a request that is unsent, finished or moved from, so callers need not check
// first.
void WebRequest::Abort() {
    if (m_transfer && m_transfer->sent && !m_transfer->done) {
        detail::CurlPump::Instance().Abort(*m_transfer);
    }
}

// Abort must come first: it acts only while done is still false. A request never sent has no
// outcome yet and gets ConnectionError with "Request disposed"; one that has finished keeps its
// result, error and headers but loses its body and picture. A repeated call changes nothing more.
void WebRequest::Dispose() {
    if (!m_transfer) {
        return;
    }
    Abort();
    m_transfer->sent = true;
    m_transfer->done = true;
    if (m_transfer->result == Result::InProgress) {
        m_transfer->result = Result::ConnectionError;
        m_transfer->error = "Request disposed";
    }
    m_transfer->received.clear();
    m_transfer->received.shrink_to_fit();
    m_transfer->image.reset();
}

Task<> WebRequest::SendWebRequest() {
    return SendWebRequest(CancellationToken{});
}

// The task reports only completion or cancellation. A refused connection or a 404 still ends it
// normally, so the awaiter must look at the request itself. Calling it on a request already sent
// throws at once rather than through the task.
Task<> WebRequest::SendWebRequest(CancellationToken token) {
    RequireNotSent(m_transfer, "SendWebRequest");
    TaskCompletionSource<> done;
    // The registration lives with the completion handler, so it is dropped together
    // with the transfer; a late cancel finds the transfer gone or done and does nothing.
    auto registration = std::make_shared<CancellationRegistration>();
    // Connected before Send, so that the completion cannot be missed however early it comes.
    m_transfer->completed.Connect([done, registration]() mutable { done.TrySetResult(); });
    Send();
    if (token.CanBeCanceled()) {
        // A weak pointer, so a token that lives long does not keep the transfer and its body in
        // memory.
        std::weak_ptr<detail::WebTransfer> weak = m_transfer;
        auto abort = [weak] {
            // Checked again when the abort runs, since a posted one may arrive after the transfer
            // has completed.
            if (auto t = weak.lock(); t && !t->done) {
                detail::CurlPump::Instance().Abort(*t);
            }
        };
        // Cancelled before the abort completes the transfer, so the awaiter sees the cancel.
        *registration = token.Register([done, abort]() mutable {
            done.TrySetCanceled();
            if (MainThread::IsMainThread()) {
                abort();
            } else {
                // The token may be cancelled on any thread, but the pump is driven from the main
                // thread. The task is already marked cancelled here; only the abort waits for its
                // turn.
                MainThread::Post(abort);
            }
        });
    }
    return done.GetTask();
}

Connection WebRequest::OnCompleted(std::function<void()> handler) {
    if (!m_transfer || m_transfer->done) {
        return {};
    }
    return m_transfer->completed.Connect(std::move(handler));
}

const std::string& WebRequest::url() const {
    return m_transfer ? m_transfer->url : kNoText;
}

const std::string& WebRequest::method() const {
    return m_transfer ? m_transfer->method : kNoText;
}

bool WebRequest::isDone() const {
    return m_transfer && m_transfer->done;
}

// Holds back whatever the transfer contains until it is done; a moved-from request also reads as
// InProgress.
WebRequest::Result WebRequest::result() const {
    return isDone() ? m_transfer->result : Result::InProgress;
}

bool WebRequest::isNetworkError() const {
    const Result r = result();
    return r == Result::ConnectionError || r == Result::DataProcessingError;
}

bool WebRequest::isHttpError() const {
    return result() == Result::ProtocolError;
}

int64_t WebRequest::responseCode() const {
    return m_transfer ? m_transfer->responseCode : 0;
}

const std::string& WebRequest::error() const {
    return isDone() ? m_transfer->error : kNoText;
}

// Copies the bytes unchanged, with no conversion from the response's character set.
std::string WebRequest::text() const {
    const auto& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

// Not held back until completion, unlike result() and error(): during a transfer it shows what has
// been received so far. The reference is to the transfer's own buffer, which Dispose empties.
const std::vector<uint8_t>& WebRequest::data() const {
    return m_transfer ? m_transfer->received : kNoBytes;
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    if (!m_transfer) {
        return {};
    }
    const auto& headers = m_transfer->responseHeaders;
    // Searched from the end, so of two Set-Cookie headers the later one is returned.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (strcasecmp(it->first.c_str(), name.c_str()) == 0) {
            return it->second;
        }
    }
    return {};
}

std::shared_ptr<Texture2D> WebRequest::texture() const {
    return isDone() ? m_transfer->image : nullptr;
}

namespace {
// A total of 0 or less means the size is not known and gives 0, which also avoids dividing by
// zero. 512 of 2048 bytes gives 0.25, and the clamp keeps a count beyond the stated total at 1.
float Ratio(curl_off_t now, curl_off_t total) {
    if (total <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)), 0.0f, 1.0f);
}
}  // namespace

float WebRequest::downloadProgress() const {
    if (!m_transfer) {
        return 0.0f;
    }
    return m_transfer->done ? 1.0f : Ratio(m_transfer->downloadNow, m_transfer->downloadTotal);
}

float WebRequest::uploadProgress() const {
    if (!m_transfer) {
        return 0.0f;
    }
    return m_transfer->done ? 1.0f : Ratio(m_transfer->uploadNow, m_transfer->uploadTotal);
}

// With a download file the body is not kept in memory, so its size comes from the count of bytes
// written instead.
uint64_t WebRequest::downloadedBytes() const {
    if (m_transfer && !m_transfer->downloadPath.empty()) {
        return m_transfer->downloadWritten;
    }
    return data().size();
}

const std::vector<uint8_t>& WebRequest::uploadData() const {
    return m_transfer ? m_transfer->body : kNoBytes;
}

}  // namespace Engine
