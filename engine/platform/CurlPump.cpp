#include "engine/platform/CurlPump.hpp"

#include <curl/curl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/WebRequestUrlPolicy.hpp"
#include "engine/platform/WebTransfer.hpp"
#include "engine/render/ImageCodec.hpp"

namespace Engine::detail {
namespace {

// Idle easy handles kept for reuse; resetting one is cheaper than creating one.
constexpr size_t kMaxIdleHandles = 16;
constexpr long kMaxRedirects = 10;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    const size_t n = size * count;
    const uint64_t sofar = t->downloadFile != nullptr ? t->downloadWritten : t->received.size();
    // A body past the limit is not kept: returning short stops the transfer.
    if (t->maxResponseBytes != 0 &&
        n > t->maxResponseBytes - std::min<uint64_t>(sofar, t->maxResponseBytes)) {
        t->responseTooLarge = true;
        return 0;
    }
    if (t->downloadFile != nullptr) {
        if (std::fwrite(data, 1, n, t->downloadFile) != n) {
            t->downloadWriteError = std::strerror(errno);
            return 0;
        }
        t->downloadWritten += n;
        return n;
    }
    t->received.insert(t->received.end(), data, data + n);
    return n;
}

// Creates (or empties) the file a body is written to.
bool OpenDownloadFile(WebTransfer& t) {
    t.downloadFile = std::fopen(t.downloadPath.c_str(), "wb");
    if (t.downloadFile == nullptr) {
        t.error = "Cannot write " + t.downloadPath + ": " + std::strerror(errno);
        return false;
    }
    // curl hands the body over in blocks of many kilobytes: each goes straight to the file,
    // so that what has arrived is on the disk rather than in a buffer.
    std::setvbuf(t.downloadFile, nullptr, _IONBF, 0);
    return true;
}

// Ends the download file of a finished transfer: kept, flushed to the disk, when the
// transfer succeeded; removed otherwise, so that no part of a body is ever left behind.
void CloseDownloadFile(WebTransfer& t) {
    if (t.downloadFile == nullptr) {
        return;
    }
    bool written = std::fflush(t.downloadFile) == 0 && fsync(fileno(t.downloadFile)) == 0;
    const int flushError = errno;
    written = std::fclose(t.downloadFile) == 0 && written;
    t.downloadFile = nullptr;
    if (t.result == WebRequest::Result::Success && !written) {
        t.result = WebRequest::Result::DataProcessingError;
        t.error = "Cannot write " + t.downloadPath + ": " + std::strerror(flushError);
    }
    if (t.result != WebRequest::Result::Success) {
        std::remove(t.downloadPath.c_str());
    }
}

std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response starts (after a redirect or an interim 1xx): forget the last one.
        t->statusLine = Trim(line);
        t->responseHeaders.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        t->responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return n;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* t = static_cast<WebTransfer*>(user);
    t->downloadTotal = dlTotal;
    t->downloadNow = dlNow;
    t->uploadTotal = ulTotal;
    t->uploadNow = ulNow;
    return 0;
}

void Fail(WebTransfer& t, std::string error) {
    t.result = WebRequest::Result::ConnectionError;
    t.error = std::move(error);
}

// Judges a finished transfer from curl's code and the HTTP status.
void Judge(WebTransfer& t, CURLcode code) {
    if (!t.downloadWriteError.empty()) {
        t.result = WebRequest::Result::DataProcessingError;
        t.error = "Cannot write " + t.downloadPath + ": " + t.downloadWriteError;
        return;
    }
    if (t.responseTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        t.result = WebRequest::Result::DataProcessingError;
        t.error = "Response larger than " + std::to_string(t.maxResponseBytes) + " bytes";
        t.received.clear();
        return;
    }
    if (code != CURLE_OK) {
        Fail(t, t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code));
        return;
    }
    if (t.responseCode >= 400) {
        t.result = WebRequest::Result::ProtocolError;
        t.error = t.statusLine.empty() ? "HTTP error " + std::to_string(t.responseCode) : t.statusLine;
        return;
    }
    if (t.decodeImage) {
        try {
            t.image = DecodeImage(t.received, t.url);
        } catch (const ImageCodecError& e) {
            t.result = WebRequest::Result::DataProcessingError;
            t.error = e.what();
            return;
        }
    }
    t.result = WebRequest::Result::Success;
}

// A throwing handler must not keep the other finished requests from completing.
void EmitCompleted(WebTransfer& t) {
    try {
        t.completed.Emit();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Unknown exception in a web request completion handler");
    }
}

}  // namespace

struct CurlPump::Impl {
    CURLM* multi = nullptr;
    std::vector<CURL*> idle;
    std::unordered_map<CURL*, std::shared_ptr<WebTransfer>> active;
    std::vector<std::shared_ptr<WebTransfer>> refused;  // complete in the next poll

    CURL* TakeEasy() {
        if (!idle.empty()) {
            CURL* easy = idle.back();
            idle.pop_back();
            return easy;
        }
        return curl_easy_init();
    }

    void Recycle(WebTransfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            active.erase(t.easy);
            if (idle.size() < kMaxIdleHandles) {
                curl_easy_reset(t.easy);
                idle.push_back(t.easy);
            } else {
                curl_easy_cleanup(t.easy);
            }
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }

    // Applies the request to an easy handle; false with t.error set when curl refuses.
    static bool Configure(CURL* e, WebTransfer& t, const WebRequestUrlCheck& check) {
        bool ok = true;
        const auto set = [&ok](CURLcode rc) { ok = ok && rc == CURLE_OK; };
        set(curl_easy_setopt(e, CURLOPT_URL, check.url.c_str()));
        // Only the scheme that was judged, and redirects only to https.
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, check.scheme.c_str()));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
        // A redirect could lead a URL from outside to a host it may not name.
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.remoteSourced ? 0L : 1L));
        set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        const std::string& ca = t.caFile.empty() ? WebRequest::DefaultCaFile() : t.caFile;
        if (!ca.empty()) {
            set(curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str()));
        }
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.timeoutMs));
        if (t.maxResponseBytes != 0) {
            // Refused at once when the declared length is larger; OnBody counts the rest.
            set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxResponseBytes)));
        }
        set(curl_easy_setopt(e, CURLOPT_USERAGENT, "movie-quiz"));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
        set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader));
        set(curl_easy_setopt(e, CURLOPT_HEADERDATA, &t));
        set(curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress));
        set(curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t));
        set(curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L));

        if (t.method == "GET") {
            set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
        } else if (t.method == "HEAD") {
            set(curl_easy_setopt(e, CURLOPT_NOBODY, 1L));
        } else {
            if (t.method != "POST") {
                set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.method.c_str()));
            }
            if (t.method == "POST" || !t.body.empty()) {
                // The body lives in the transfer, which outlives the easy handle's use of it.
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data()));
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size())));
            }
        }

        // "Expect:" turns off the 100-continue round trip curl adds to large bodies.
        t.headerList = curl_slist_append(nullptr, "Expect:");
        for (const auto& [name, value] : t.headers) {
            // Compression is only asked for by the caller (tiny replies lose by it); curl
            // must then send the header itself, or it would not decode the body.
            if (strcasecmp(name.c_str(), "Accept-Encoding") == 0) {
                set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, value.c_str()));
                continue;
            }
            // "Name;" is curl's way of sending a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            curl_slist* grown = curl_slist_append(t.headerList, line.c_str());
            if (!grown) {
                ok = false;
                break;
            }
            t.headerList = grown;
        }
        set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList));
        if (!ok && t.error.empty()) {
            t.error = "Unable to set up the request";
        }
        return ok;
    }
};

CurlPump& CurlPump::Instance() {
    // Never destroyed: requests held by static objects may still abort during exit.
    static CurlPump* pump = new CurlPump();
    return *pump;
}

CurlPump::CurlPump() : m_impl(std::make_unique<Impl>()) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw std::runtime_error("libcurl could not be initialised");
    }
    m_impl->multi = curl_multi_init();
    if (!m_impl->multi) {
        throw std::runtime_error("libcurl multi handle could not be created");
    }
    FrameLoop::Instance().AddHook(FramePhase::FrameUpdate, -100, [this] { Poll(); });
}

CurlPump::~CurlPump() = default;

void CurlPump::Start(const std::shared_ptr<WebTransfer>& transfer) {
    WebTransfer& t = *transfer;
    WebRequestUrlCheck check = CheckWebRequestUrl(t.url);
    if (t.remoteSourced) {
        check = CheckRemoteSourcedUrl(std::move(check), WebRequest::AllowedRemoteHosts());
    }
    if (!check.allowed) {
        Fail(t, check.error);
        m_impl->refused.push_back(transfer);
        return;
    }
    CURL* easy = m_impl->TakeEasy();
    if (!easy) {
        Fail(t, "Unable to create a transfer");
        m_impl->refused.push_back(transfer);
        return;
    }
    t.easy = easy;
    m_impl->active.emplace(easy, transfer);
    if (!Impl::Configure(easy, t, check) || (!t.downloadPath.empty() && !OpenDownloadFile(t))) {
        const std::string error = t.error;
        m_impl->Recycle(t);
        Fail(t, error);
        m_impl->refused.push_back(transfer);
        return;
    }
    if (const CURLMcode rc = curl_multi_add_handle(m_impl->multi, easy); rc != CURLM_OK) {
        m_impl->active.erase(easy);
        curl_easy_cleanup(easy);
        t.easy = nullptr;
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
        Fail(t, curl_multi_strerror(rc));
        CloseDownloadFile(t);
        m_impl->refused.push_back(transfer);
    }
}

void CurlPump::Abort(WebTransfer& transfer) {
    if (transfer.done) {
        return;
    }
    std::shared_ptr<WebTransfer> keep;
    if (transfer.easy) {
        keep = m_impl->active.at(transfer.easy);
        m_impl->Recycle(transfer);
    } else {
        auto& refused = m_impl->refused;
        auto it =
            std::find_if(refused.begin(), refused.end(), [&](const auto& p) { return p.get() == &transfer; });
        if (it != refused.end()) {
            keep = *it;
            refused.erase(it);
        }
    }
    Fail(transfer, "Request aborted");
    CloseDownloadFile(transfer);
    transfer.done = true;
    EmitCompleted(transfer);
}

void CurlPump::Poll() {
    std::vector<std::shared_ptr<WebTransfer>> finished;
    finished.swap(m_impl->refused);
    if (!m_impl->active.empty()) {
        int running = 0;
        curl_multi_perform(m_impl->multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_impl->multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            auto it = m_impl->active.find(msg->easy_handle);
            if (it == m_impl->active.end()) {
                continue;
            }
            std::shared_ptr<WebTransfer> t = it->second;
            const CURLcode code = msg->data.result;
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            t->responseCode = status;
            m_impl->Recycle(*t);
            Judge(*t, code);
            CloseDownloadFile(*t);
            finished.push_back(std::move(t));
        }
    }
    // Everything is marked done before any handler runs, so that a handler that
    // aborts or inspects another finished request sees it complete.
    for (const auto& t : finished) {
        t->done = true;
    }
    for (const auto& t : finished) {
        EmitCompleted(*t);
    }
}

void CurlPump::WaitForActivity(double seconds) {
    if (m_impl->active.empty() || !(seconds > 0)) {
        return;
    }
    const int ms = static_cast<int>(std::min(seconds, 1.0) * 1000.0);
    int ready = 0;
    curl_multi_poll(m_impl->multi, nullptr, 0, std::max(ms, 1), &ready);
}

bool CurlPump::CloseIdleConnections() {
    if (!m_impl->active.empty()) {
        return false;
    }
    // The connection cache belongs to the multi handle: a fresh handle starts empty.
    CURLM* fresh = curl_multi_init();
    if (!fresh) {
        return false;
    }
    curl_multi_cleanup(m_impl->multi);
    m_impl->multi = fresh;
    return true;
}

size_t CurlPump::ActiveCount() const {
    return m_impl->active.size();
}

}  // namespace Engine::detail
