/*
 * Runs the HTTP side of the server on libmicrohttpd, which calls OnRequest several times per POST.
 * The first call goes to StartRequest, which answers GET and HEAD at once and sets up a
 * PendingRequest for a POST; later calls append body bytes, and the call with none left hands the
 * body to Dispatch and the post handler. OnCompleted then frees the request and arms the
 * connection's deadline again. The callbacks run on several event-loop threads and share one Impl,
 * whose in-flight count Stop watches while it drains.
 */
#include "server/src/http/http_front.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <thread>

#include "server/src/core/log.h"
#include "server/src/core/log_limiter.h"
#include "server/src/http/connection_deadlines.h"
#include "server/src/http/listen_socket.h"
#include "server/src/http/static_files.h"

namespace QuizServer {

namespace {

constexpr int kListenBacklog = 1024;
// Each connection's buffer for headers and reads, which the library clears for every
// request: 16 KiB holds any header the game sends, at half the default's cost.
constexpr std::size_t kConnectionMemory = 16 * 1024;
// Stop() lets the event loops read requests already sent for kStopSettle, then waits at
// most kStopGrace for the requests in flight before it closes everything.
constexpr auto kStopSettle = std::chrono::milliseconds(20);
constexpr auto kStopGrace = std::chrono::milliseconds(1000);
constexpr std::string_view kNotFound = R"({"code":404,"message":"not found"})";
constexpr std::string_view kInternalError = R"({"code":500,"message":"internal error"})";

// One request being read: its body so far.
struct PendingRequest {
    std::string body;
    bool answered = false;  // a reply is queued (the body may still be arriving)
};

// Numeric address without the port, so that connections from one host give the same text. A null
// address or another address family gives an empty string.
std::string PeerText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address == nullptr) {
        return {};
    }
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    }
    return text;
}

// Never more connections than the process may open descriptors for.
unsigned ConnectionCap(unsigned wanted) {
    // Leaves 64 descriptors for what is not a connection: with a soft limit of 1024 and 4096
    // wanted, the cap is 960. With no limit set, or when the query fails, the wanted number
    // stands.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY && files.rlim_cur > 128) {
        return std::min<unsigned>(wanted, static_cast<unsigned>(files.rlim_cur - 64));
    }
    return wanted;
}

// Queues a reply held in memory. MUST_COPY makes the library take its own copy, so a caller may
// pass a body that is gone once it returns, as Dispatch does with the handler's reply.
MHD_Result Queue(MHD_Connection* connection, unsigned status, std::string_view body, std::string_view type,
                 bool close) {
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) {
        // Returned from a request callback, MHD_NO makes the library close the connection.
        return MHD_NO;
    }
    // The library wants a null-terminated string, which a string_view does not promise, hence the
    // temporary; the header text is copied before it goes away.
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, std::string(type).c_str());
    if (close) {
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    }
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    // Gives up only this function's reference. A queued response is kept by the library until it
    // has been sent.
    MHD_destroy_response(response);
    return queued;
}

}  // namespace

struct HttpFrontEnd::Impl {
    HttpFrontOptions options;
    Handlers handlers;
    ConnectionDeadlines deadlines;
    MHD_Daemon* daemon = nullptr;
    // Open from construction on. Stop sets it back to -1 once the socket is closed, so that the
    // destructor does not close the same number again.
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> running{false};
    std::atomic<int> inFlight{0};  // requests whose headers are in and whose reply is not yet sent
    LogLimiter log{"http", 20, std::chrono::seconds(10)};

    // Members are initialised in the order of their declaration, so options must stay declared
    // above deadlines, which reads its limit from there.
    Impl(HttpFrontOptions o, Handlers h)
        : options(std::move(o)), handlers(std::move(h)), deadlines(options.limits.requestDeadline) {}

    // Finds the record that OnConnection stored as the socket context. It can be null, so callers
    // check before they use it.
    static ConnectionDeadlines::Connection* ConnectionOf(MHD_Connection* connection) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info != nullptr ? static_cast<ConnectionDeadlines::Connection*>(info->socket_context)
                               : nullptr;
    }

    MHD_Result ServeStatic(MHD_Connection* connection, std::string_view relative) const;
    MHD_Result StartRequest(MHD_Connection* connection, std::string_view url, std::string_view method,
                            void** requestState);
    MHD_Result Answer(MHD_Connection* connection, PendingRequest& request, const HttpReply& reply);
    MHD_Result Dispatch(MHD_Connection* connection, std::string_view url, PendingRequest& request);

    static MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                const char* version, const char* data, size_t* size, void** requestState);
    static void OnCompleted(void* cls, MHD_Connection* connection, void** requestState,
                            MHD_RequestTerminationCode why);
    static void OnConnection(void* cls, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode what);
    static void OnLibraryMessage(void* cls, const char* format, va_list args);
};

// Sends one file from the static directory, whole or in part. A name that StaticFilePath gives no
// path for, a file that cannot be opened and anything but a regular file all end in the same 404.
// Type and size are read through the open descriptor, so they belong to the very file that is sent
// even if its name is replaced meanwhile.
MHD_Result HttpFrontEnd::Impl::ServeStatic(MHD_Connection* connection, std::string_view relative) const {
    const auto file = StaticFilePath(options.staticDir, relative);
    const int fd = file ? ::open(file->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) {
            ::close(fd);
        }
        return Queue(connection, MHD_HTTP_NOT_FOUND, kNotFound, "application/json", false);
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const char* rangeHeader = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_RANGE);
    // Without a Range header, or when ParseByteRange gives no range for it, the whole file goes
    // out with status 200.
    const auto range = rangeHeader != nullptr ? ParseByteRange(rangeHeader, size) : std::nullopt;
    if (range && range->unsatisfiable) {
        ::close(fd);
        MHD_Response* refused = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
        if (refused == nullptr) {
            return MHD_NO;
        }
        MHD_add_response_header(refused, MHD_HTTP_HEADER_CONTENT_RANGE,
                                ("bytes */" + std::to_string(size)).c_str());
        const MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_RANGE_NOT_SATISFIABLE, refused);
        MHD_destroy_response(refused);
        return queued;
    }
    // Clips are opened by the video player, which asks for ranges to seek and to loop.
    MHD_Response* response =
        range ? MHD_create_response_from_fd_at_offset64(range->last - range->first + 1, fd, range->first)
              : MHD_create_response_from_fd64(size, fd);
    // A response made from a descriptor owns it and closes it when it is destroyed. Only when none
    // was made does the descriptor still have to be closed here.
    if (response == nullptr) {
        ::close(fd);
        return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_ACCEPT_RANGES, "bytes");
    if (range) {
        // Both ends are inclusive: first 0 and last 499 of a 1000-byte file send 500 bytes and
        // read "bytes 0-499/1000".
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_RANGE,
                                ("bytes " + std::to_string(range->first) + "-" + std::to_string(range->last) +
                                 "/" + std::to_string(size))
                                    .c_str());
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE,
                            std::string(ContentTypeOf(*file)).c_str());
    const MHD_Result queued =
        MHD_queue_response(connection, range ? MHD_HTTP_PARTIAL_CONTENT : MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
}

// The headers are in: refuse what needs no body, otherwise start reading the body.
MHD_Result HttpFrontEnd::Impl::StartRequest(MHD_Connection* connection, std::string_view url,
                                            std::string_view method, void** requestState) {
    const std::string& stage = options.stage;
    // The slash after the stage must be there: with stage "/a", "/a/b" is below it but "/ab" is
    // not. The part kept in `below` begins with that slash, so "/a/b" gives "/b"; outside the
    // stage it is empty.
    const bool underStage =
        url.substr(0, stage.size()) == stage && url.size() > stage.size() && url[stage.size()] == '/';
    const std::string_view below = underStage ? url.substr(stage.size()) : std::string_view();
    if (method == MHD_HTTP_METHOD_GET || method == MHD_HTTP_METHOD_HEAD) {
        // The request is whole; sending a large file to a slow reader is bounded by the
        // idle timeout only.
        if (auto* tracked = ConnectionOf(connection)) {
            ConnectionDeadlines::Disarm(*tracked);
        }
        constexpr std::string_view kStatic = "/static/";
        // Without a static directory each GET and HEAD ends here with 404. A path outside the
        // stage does too, since its empty `below` cannot match.
        if (options.staticDir.empty() || below.substr(0, kStatic.size()) != kStatic) {
            return Queue(connection, MHD_HTTP_NOT_FOUND, kNotFound, "application/json", false);
        }
        return ServeStatic(connection, below.substr(kStatic.size()));
    }
    // The body of such a request may still be on its way. Closing after the reply saves reading it
    // just to reach the next request on the connection.
    if (method != MHD_HTTP_METHOD_POST || !underStage) {
        return Queue(connection, MHD_HTTP_NOT_FOUND, kNotFound, "application/json", true);
    }
    // The library carries only a void pointer, so the request lives on the heap until OnCompleted
    // deletes it. The pointer being set also tells OnRequest that its later calls continue a
    // request already started.
    auto* request = new PendingRequest;
    *requestState = request;
    const char* declared =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    // A declared length past the limit is refused before any of the body is stored. A length that
    // does not parse, or a chunked body that declares none, goes on to OnRequest, which counts the
    // bytes that really arrive.
    if (declared != nullptr) {
        std::uint64_t length = 0;
        const std::string_view text(declared);
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
        if (ec == std::errc() && length > options.limits.maxBodyBytes) {
            return Answer(connection, *request, handlers.refuseBody("request body too large"));
        }
    }
    // With no reply queued, MHD_YES asks the library to go on and deliver the body.
    return MHD_YES;
}

MHD_Result HttpFrontEnd::Impl::Answer(MHD_Connection* connection, PendingRequest& request,
                                      const HttpReply& reply) {
    // Set before queueing, so that later calls of OnRequest for the same request neither add to
    // the body nor dispatch it.
    request.answered = true;
    // The deadline bounds how long a request takes to arrive, not how long its reply takes to
    // send, so it ends here.
    if (auto* tracked = ConnectionOf(connection)) {
        ConnectionDeadlines::Disarm(*tracked);
    }
    return Queue(connection, static_cast<unsigned>(reply.status), reply.body, "application/json",
                 reply.close);
}

// Runs the post handler on the event-loop thread, so the other connections of that loop wait until
// it returns. Exceptions must not travel through the library's C frames, so each one ends here as
// a logged 500 whose details the client does not see.
MHD_Result HttpFrontEnd::Impl::Dispatch(MHD_Connection* connection, std::string_view url,
                                        PendingRequest& request) {
    const auto* tracked = ConnectionOf(connection);
    const std::string peer = tracked != nullptr ? tracked->peer : std::string();
    // Only a POST below the stage gets a PendingRequest, so url is known to begin with the stage.
    // What is left keeps its leading slash.
    const std::string_view path = url.substr(options.stage.size());
    try {
        return Answer(connection, request, handlers.post(path, request.body, peer));
    } catch (const std::exception& e) {
        LogError("request " + EscapeForLog(path) + " failed: " + e.what());
    } catch (...) {
        LogError("request " + EscapeForLog(path) + " failed");
    }
    return Answer(connection, request, HttpReply{500, std::string(kInternalError)});
}

MHD_Result HttpFrontEnd::Impl::OnRequest(void* cls, MHD_Connection* connection, const char* url,
                                         const char* method, const char*, const char* data, size_t* size,
                                         void** requestState) {
    // The callbacks are static because the library takes plain function pointers; cls is the Impl
    // that Start passed along with them.
    Impl& impl = *static_cast<Impl*>(cls);
    if (*requestState == nullptr) {
        // Only the first call of a request; the library reports every request whose
        // handler ran as completed.
        ++impl.inFlight;
        return impl.StartRequest(connection, url, method, requestState);
    }
    auto& request = *static_cast<PendingRequest*>(*requestState);
    if (*size != 0) {
        // The library offers again whatever *size still counts on return. Setting it to zero takes
        // the whole piece.
        const std::size_t length = *size;
        *size = 0;
        if (request.answered) {
            // Refused already: what is left of the body is not read on.
            return MHD_NO;
        }
        // Written as a subtraction so that the sum cannot overflow. The stored body never exceeds
        // the limit, so the right side cannot wrap either: with a limit of 65536 and 65000 bytes
        // stored, 536 more fit and 537 are refused.
        if (length > impl.options.limits.maxBodyBytes - request.body.size()) {
            return impl.Answer(connection, request, impl.handlers.refuseBody("request body too large"));
        }
        request.body.append(data, length);
        return MHD_YES;
    }
    // A call without bytes marks the end of the body. A request refused earlier already has its
    // reply and must not get a second one.
    if (request.answered) {
        return MHD_YES;
    }
    return impl.Dispatch(connection, url, request);
}

// Also called for a request that ended early, such as by a dropped connection. This makes it the
// one place where the in-flight count falls and a PendingRequest is freed.
void HttpFrontEnd::Impl::OnCompleted(void* cls, MHD_Connection* connection, void** requestState,
                                     MHD_RequestTerminationCode) {
    Impl& impl = *static_cast<Impl*>(cls);
    auto* request = static_cast<PendingRequest*>(*requestState);
    --impl.inFlight;
    // Null for GET, HEAD and requests refused before a PendingRequest was made; these were counted
    // as well, so the decrement stands outside this check.
    if (request != nullptr) {
        delete request;
        *requestState = nullptr;
    }
    // Ready for the next request on this connection: its deadline starts now.
    if (auto* tracked = ConnectionOf(connection)) {
        impl.deadlines.Arm(*tracked);
    }
}

// Ties a deadline record to the life of a connection, which may carry many requests. The record's
// pointer travels in the library's socket context, and clearing it on close keeps a closed record
// from being reached again.
void HttpFrontEnd::Impl::OnConnection(void* cls, MHD_Connection* connection, void** socketContext,
                                      MHD_ConnectionNotificationCode what) {
    Impl& impl = *static_cast<Impl*>(cls);
    if (what == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const MHD_ConnectionInfo* address =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        *socketContext = impl.deadlines.Open(fd != nullptr ? fd->connect_fd : -1,
                                             PeerText(address != nullptr ? address->client_addr : nullptr));
    } else if (what == MHD_CONNECTION_NOTIFY_CLOSED && *socketContext != nullptr) {
        impl.deadlines.Close(static_cast<ConnectionDeadlines::Connection*>(*socketContext));
        *socketContext = nullptr;
    }
}

void HttpFrontEnd::Impl::OnLibraryMessage(void* cls, const char* format, va_list args) {
    // A message longer than 511 characters is cut to fit. Line ends are stripped so that they do
    // not show up in the log entry, and the rest is escaped because it may quote what a client
    // sent.
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    static_cast<Impl*>(cls)->log.Warning("http: " + EscapeForLog(text));
}

// Binding happens here and not in Start, so a port that is taken is reported before any thread
// runs, and Port() knows the real number early. The socket already listens, so clients that
// connect before Start wait in its backlog. ListenError becomes HttpStartError, which leaves
// callers one error type for both steps.
HttpFrontEnd::HttpFrontEnd(HttpFrontOptions options, Handlers handlers)
    : m_impl(std::make_unique<Impl>(std::move(options), std::move(handlers))) {
    Impl& impl = *m_impl;
    ListenSocket listen;
    try {
        listen = OpenListenSocket(impl.options.host, impl.options.port, kListenBacklog);
    } catch (const ListenError& e) {
        throw HttpStartError(e.what());
    }
    impl.listenFd = listen.fd;
    impl.port = listen.port;
}

void HttpFrontEnd::Start() {
    Impl& impl = *m_impl;
    const HttpLimits& limits = impl.options.limits;
    // poll(), not epoll: with epoll the library's quiesce (Stop) removes the listening socket
    // from each loop's set while that loop may be removing it too, and the loser aborts the
    // process ("Failed to remove listen FD from epoll set"). Each loop holds a few hundred
    // connections at most, where poll costs about the same.
    unsigned flags =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_ITC | MHD_USE_ERROR_LOG | MHD_USE_TURBO;
    // An array instead of plain arguments, because the TLS entries are added only when TLS is
    // configured. The callbacks get the address of the Impl on the heap, which stays the same
    // while the daemon runs.
    std::vector<MHD_OptionItem> items = {
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&Impl::OnLibraryMessage),
         &impl},  // first: it takes the messages about the options
        {MHD_OPTION_LISTEN_SOCKET, impl.listenFd, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE,
         static_cast<intptr_t>(limits.threads != 0 ? limits.threads : DefaultHttpThreads()), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(ConnectionCap(limits.connections)), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(limits.connectionsPerPeer), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(kConnectionMemory), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(limits.idleSeconds), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Impl::OnCompleted), &impl},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Impl::OnConnection), &impl},
    };
    if (impl.options.tls) {
        flags |= MHD_USE_TLS;
        // These point into the options held by Impl, which outlive the daemon, so no copy is
        // needed.
        items.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, impl.options.tls->certificatePem.data()});
        items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, impl.options.tls->privateKeyPem.data()});
    }
    items.push_back({MHD_OPTION_END, 0, nullptr});
    // The port argument is 0 because the daemon takes over the socket bound in the constructor,
    // and the null pair means no accept policy. The END item closes the array, the END argument
    // closes the list of this call.
    impl.daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &Impl::OnRequest, &impl, MHD_OPTION_ARRAY,
                                   items.data(), MHD_OPTION_END);
    if (impl.daemon == nullptr) {
        throw HttpStartError(impl.options.tls ? "TLS certificate or key cannot be used"
                                              : "the HTTP layer cannot start");
    }
    impl.running = true;
}

// Stop comes first because the callbacks use Impl until the threads have ended. If the front end
// was never started, Stop returns early and the socket from the constructor is still open, so it
// is closed here.
HttpFrontEnd::~HttpFrontEnd() {
    Stop();
    if (m_impl->listenFd >= 0) {
        ::close(m_impl->listenFd);
    }
}

int HttpFrontEnd::Port() const {
    return m_impl->port;
}

bool HttpFrontEnd::Running() const {
    return m_impl->running;
}

// Without a daemon this does nothing, so a second call is harmless. The daemon pointer has no
// lock, so Start and Stop must not overlap, and a handler must not call Stop: it would wait for
// the thread it runs on.
void HttpFrontEnd::Stop() {
    Impl& impl = *m_impl;
    if (impl.daemon == nullptr) {
        return;
    }
    // No new connections. Requests already sent on open connections are served: a moment
    // for the event loops to read what is in their sockets, then until the requests in
    // flight have their replies written (a bounded wait).
    const MHD_socket listening = MHD_quiesce_daemon(impl.daemon);
    // The in-flight count knows a request only once its headers are read. Without this pause, a
    // request still waiting in a socket would look like an idle server and the loop below would
    // end at once.
    std::this_thread::sleep_for(kStopSettle);
    const auto until = std::chrono::steady_clock::now() + kStopGrace;
    // The steady clock keeps the wait within its bound even if the system time is changed.
    while (impl.inFlight.load() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Closes the connections that are left and joins the threads. Their last OnCompleted and
    // OnConnection calls happen in here, so Impl must stay whole until it returns; afterwards no
    // callback runs.
    MHD_stop_daemon(impl.daemon);
    impl.daemon = nullptr;
    if (listening != MHD_INVALID_SOCKET) {
        ::close(listening);
    }
    // Quiescing handed the socket back (closed above); otherwise the library closed it.
    impl.listenFd = -1;
    impl.running = false;
}

std::size_t DefaultHttpThreads() {
    // hardware_concurrency may return 0 when the number is unknown, which gives 4 threads; 8 cores
    // give 8 and 64 give 16.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 4, 16);
}

}  // namespace QuizServer
