/*
 * Runs the game server from start to stop. Start() builds a fresh Impl, Assemble() turns the
 * options into database, services, endpoints, codec and dispatcher, ConfigureHttp() sets up the
 * HTTP side, and only then is the port bound and the listener thread launched. A POST is checked
 * for its stage prefix and body size on a worker thread, then goes to the dispatcher, whose reply
 * is sent back as JSON. Later parts refer to earlier ones, so the build order matters, and Stop()
 * must join the listener before the HTTP object goes away.
 */
#include "server/src/http/server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "server/src/core/api_error.h"
#include "server/src/core/log.h"
#include "server/src/core/log_limiter.h"
#include "server/src/core/time_zone.h"
#include "server/src/endpoint_family.h"
#include "server/src/envelope/envelope_codec.h"
#include "server/src/envelope/seen_envelopes.h"
#include "server/src/http/request_dispatcher.h"
#include "server/src/rewards/reward_sources.h"
#include "server/src/services.h"
#include "server/src/storage/connection_string.h"
#include "server/src/storage/database.h"
#include "server/src/storage/open_database.h"
#include "server/src/storage/private_files.h"

#ifndef MQ_SERVER_DATA_DIR
// A relative path, so without a build-time definition it depends on the directory the process is
// started in.
#define MQ_SERVER_DATA_DIR "server/data"
#endif

namespace QuizServer {

namespace {

// Each keep-alive connection occupies one worker for its lifetime, so the pool must be
// larger than the number of connections expected at once.
constexpr std::size_t kDefaultWorkers = 96;
// An idle keep-alive connection keeps its worker until this many seconds pass, also
// while the server stops: short, so that Stop() never waits long for idle clients.
constexpr time_t kKeepAliveSeconds = 2;
constexpr int kListenBacklog = 1024;

// cpp-httplib listens with a backlog of 5, so a burst of new connections overflows it
// and the kernel drops them; listen() again on the bound socket widens it.
template <class Base>
class TunedHttpServer final : public Base {
public:
    using Base::Base;
    // svr_sock_ is a protected member of httplib::Server, hence the derived class. It is a valid
    // socket only after a successful bind.
    bool WidenBacklog() { return ::listen(this->svr_sock_, kListenBacklog) == 0; }
};

// Only SO_REUSEADDR: cpp-httplib's default also sets SO_REUSEPORT, which would let a
// second server bind the same port and take half of its connections.
void ListenSocketOptions(socket_t sock) {
    int yes = 1;
    // Lets a restarted server bind its port while connections of the previous process are still in
    // TIME_WAIT.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// The two tuned classes share no base that declares WidenBacklog(), so the concrete type has to be
// found by casting. A server made any other way gives false, which Start() only warns about.
bool WidenBacklog(httplib::Server& server) {
    if (auto* plain = dynamic_cast<TunedHttpServer<httplib::Server>*>(&server)) {
        return plain->WidenBacklog();
    }
    if (auto* tls = dynamic_cast<TunedHttpServer<httplib::SSLServer>*>(&server)) {
        return tls->WidenBacklog();
    }
    return false;
}

// The result is always one of the TunedHttpServer types, because WidenBacklog() recognises nothing
// else. The TLS files are looked up first so that the error can name the one that is absent.
std::unique_ptr<httplib::Server> MakeHttpServer(const ServerOptions& options) {
    if (!options.tls) {
        return std::make_unique<TunedHttpServer<httplib::Server>>();
    }
    for (const auto& file : {options.tls->certificate, options.tls->privateKey}) {
        if (!std::filesystem::is_regular_file(file)) {
            throw ServerStartError("TLS file not found: " + file.string());
        }
    }
    auto server = std::make_unique<TunedHttpServer<httplib::SSLServer>>(options.tls->certificate.c_str(),
                                                                        options.tls->privateKey.c_str());
    // The SSLServer constructor does not throw on a bad certificate or key; it only leaves the
    // server invalid.
    if (!server->is_valid()) {
        throw ServerStartError("TLS certificate or key cannot be used");
    }
    return server;
}

}  // namespace

// Members are destroyed from last to first, so the order is a rule: the dispatcher refers to
// codec, endpoints, clock and database, and the HTTP handlers use the dispatcher. Move a member up
// only if nothing above it is needed by it.
struct Server::Impl {
    ServerOptions options;
    std::shared_ptr<const ServerClock> clock;
    std::optional<TimeZone> timeZone;
    std::unique_ptr<Database> database;
    RewardSources rewardSources;
    std::optional<RewardTiers> rewardTiers;
    EndpointFamilies families;
    EndpointRegistry endpoints;
    std::unique_ptr<Services> services;
    std::unique_ptr<EnvelopeCodec> codec;
    std::unique_ptr<RequestDispatcher> dispatcher;
    std::unique_ptr<httplib::Server> http;
    std::thread listener;
    // Set by the listener thread when its loop has returned, so that Start() stops waiting if the
    // loop fails before it ever runs.
    std::atomic<bool> listenerEnded{false};
    int port = 0;
    std::string baseUrl;

    void Assemble();
    void ConfigureHttp();
};

// Goes from cheap checks to lasting effects: settings, folders, time zone and reward tiers are
// verified before the data folder or database is touched, so a wrong option leaves nothing behind
// on disk. Expected failures are rethrown as ServerStartError, the one type callers of Start() are
// told to expect.
void Server::Impl::Assemble() {
    try {
        ValidateSettings(options.settings);
    } catch (const SettingsError& e) {
        throw ServerStartError(e.what());
    }
    if (options.dataDir.empty() && options.databaseUrl.empty()) {
        throw ServerStartError("no data directory given");
    }
    if (options.resourceDir.empty()) {
        options.resourceDir = MQ_SERVER_DATA_DIR;
    }
    if (!std::filesystem::is_directory(options.resourceDir)) {
        throw ServerStartError("server data folder not found: " + options.resourceDir.string());
    }
    try {
        timeZone = TimeZone::Load(options.timeZone);
    } catch (const TimeZoneError& e) {
        throw ServerStartError(e.what());
    }
    clock = options.clock ? options.clock : std::make_shared<SystemClock>();
    try {
        rewardTiers = RewardTiers::Load(options.resourceDir / "reward_tiers.json");
    } catch (const std::exception& e) {
        throw ServerStartError(e.what());
    }

    // Needed for SQLite only. The folder comes before the file in it, and both come before
    // OpenDatabase(), so the permissions are in place before data is written.
    if (options.databaseUrl.empty()) {
        try {
            CreateOwnerOnlyFolder(options.dataDir);
            MakeOwnerOnlyFile(options.dataDir / "quiz-server.sqlite3");
        } catch (const std::exception& e) {
            throw ServerStartError("cannot prepare data directory " + options.dataDir.string() + ": " +
                                   e.what());
        }
        // Loose permissions on the folder are reported but do not prevent the start.
        if (const auto warning = OpenToOthers(options.dataDir, "the data directory")) {
            LogWarning(*warning);
        }
    }
    // Families are used twice: their migrations are needed to open the database, while their
    // endpoints can be added only once the services exist, which in turn need the open database.
    families = AllFamilies();
    MigrationList migrations;
    for (const auto& family : families) {
        family->AddMigrations(migrations);
    }
    SeenEnvelopes::AddMigrations(migrations);
    // One connection per worker thread: a request never waits for one.
    const std::size_t workers = options.workerThreads != 0 ? options.workerThreads : kDefaultWorkers;
    try {
        database =
            OpenDatabase({options.databaseUrl, options.dataDir / "quiz-server.sqlite3"}, migrations, workers);
    } catch (const StorageError& e) {
        throw ServerStartError(e.what());
    }
    if (!options.databaseUrl.empty()) {
        LogInfo("database: " + RedactConnectionString(options.databaseUrl));
    }
    // The public base URL is still unknown here, since port 0 is resolved by the bind. Start()
    // fills it in later, so an endpoint must read it while handling a request and not copy it in
    // AddEndpoints().
    services =
        std::make_unique<Services>(Services{options.settings, *database, *clock, *timeZone, rewardSources,
                                            *rewardTiers, options.resourceDir, std::string()});
    for (const auto& family : families) {
        try {
            family->AddEndpoints(*services, endpoints);
        } catch (const std::exception& e) {
            // The family's name is put in front, since the bare message would not tell which of
            // them failed.
            throw ServerStartError(std::string(family->Name()) + ": " + e.what());
        }
    }
    codec =
        std::make_unique<EnvelopeCodec>(options.settings.envelope_signing_salt, options.settings.payload_key);
    dispatcher = std::make_unique<RequestDispatcher>(*codec, endpoints, *clock, *database,
                                                     options.logRequests, options.envelopeFailureBudget);
}

// Needs a finished Assemble(): it uses the resolved resourceDir, and the POST handler reaches
// codec and dispatcher through `this`.
void Server::Impl::ConfigureHttp() {
    http = MakeHttpServer(options);
    const std::size_t workers = options.workerThreads != 0 ? options.workerThreads : kDefaultWorkers;
    // httplib takes ownership of the raw pointer. The worker count must be worked out as in
    // Assemble(), or there would be fewer database connections than threads.
    http->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    http->set_tcp_nodelay(true);
    // httplib closes a connection after this many requests; the high count keeps long-lived
    // clients from reconnecting.
    http->set_keep_alive_max_count(100000);
    http->set_keep_alive_timeout(kKeepAliveSeconds);
    http->set_socket_options(ListenSocketOptions);
    // Bounds how long a stalled client can hold a worker while a request is read or a reply
    // written.
    http->set_read_timeout(10);
    http->set_write_timeout(10);

    const std::string stage = options.settings.Stage();
    const std::filesystem::path staticDir = options.resourceDir / "static";
    if (std::filesystem::is_directory(staticDir)) {
        http->set_mount_point(stage + "/static", staticDir.string());
        http->set_file_extension_and_mimetype_mapping("mp4", "video/mp4");
    }
    // The handler reads the body itself: the HTTP layer's size limit applies to a
    // Content-Length only (and reads a refused body to its end), so a chunked body would
    // be read however large. Reading stops at the first byte past the limit, whatever the
    // framing.
    const std::size_t maxBody = options.maxBodyBytes;
    // The pattern matches every path, so the stage is checked in the handler. `stage` and
    // `maxBody` are captured by value because they are locals of ConfigureHttp().
    http->Post(".*", [this, stage, maxBody](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& content) {
        std::string_view path = req.path;
        // The character after the stage must be a slash. With stage "/quiz", "/quiz/login" passes,
        // while "/quizzes/login" and a bare "/quiz" get 404. The size test comes before the index,
        // which it keeps in range.
        if (path.substr(0, stage.size()) != stage || path.size() == stage.size() ||
            path[stage.size()] != '/') {
            res.status = 404;
            return;
        }
        std::string body;
        bool tooLarge = false;
        const bool read = content([&](const char* data, std::size_t length) {
            // body never grows past maxBody, so the subtraction cannot wrap, whereas a sum of
            // sizes could. With a limit of 65536 and 65000 bytes read, a chunk of 536 is taken and
            // one of 537 refused.
            if (length > maxBody - body.size()) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (tooLarge || !read) {
            // What is left of the body cannot be told from a next request: close.
            res.set_header("Connection", "close");
            // The dispatcher is not reached, so the codec seals the refusal directly. HTTP status
            // stays 200 and the reason travels as a code inside the reply.
            res.status = 200;
            res.set_content(codec->SealReply(kCodeForbidden,
                                             tooLarge ? "request body too large" : "request body unreadable",
                                             std::nullopt),
                            "application/json");
            return;
        }
        // The stage is cut off but the slash stays: "/quiz/login" is dispatched as "/login".
        HttpReply reply = dispatcher->Handle(path.substr(stage.size()), body, req.remote_addr);
        res.status = reply.status;
        res.set_content(std::move(reply.body), "application/json");
    });
    // Catches what escapes a handler. The client gets a bare 500 and the details go to the log,
    // with the path escaped because it is text chosen by the client.
    http->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                LogError("request " + EscapeForLog(req.path) + " failed: " + e.what());
            } catch (...) {
                LogError("request " + EscapeForLog(req.path) + " failed");
            }
            res.status = 500;
        });
}

// Starts with an empty Impl, so Port() and BaseUrl() give 0 and an empty string before the first
// Start().
Server::Server() : m_impl(std::make_unique<Impl>()) {}

Server::~Server() {
    Stop();
}

// The old Impl is replaced, so references obtained from GetServices() during an earlier run end
// here.
int Server::Start(ServerOptions options) {
    if (Running()) {
        throw ServerStartError("server already running");
    }
    m_impl = std::make_unique<Impl>();
    Impl& impl = *m_impl;
    impl.options = std::move(options);
    impl.Assemble();
    impl.ConfigureHttp();

    // Both ways of binding are reduced to one result: the bound port, or -1 on failure.
    const int port =
        impl.options.port == 0
            ? impl.http->bind_to_any_port(impl.options.host)
            : (impl.http->bind_to_port(impl.options.host, impl.options.port) ? impl.options.port : -1);
    if (port <= 0) {
        throw ServerStartError("cannot listen on " + impl.options.host + ":" +
                               std::to_string(impl.options.port));
    }
    if (!WidenBacklog(*impl.http)) {
        LogWarning("cannot widen the listen backlog; bursts of new connections may be dropped");
    }
    impl.port = port;
    // Uses the bound port, as options.port may be 0.
    impl.baseUrl = std::string(impl.options.tls ? "https://" : "http://") + impl.options.host + ":" +
                   std::to_string(port) + impl.options.settings.Stage();
    // Written before the thread exists, so request threads see it without a lock.
    impl.services->publicBaseUrl = impl.baseUrl;
    // Holds a reference to Impl, so the thread must be joined before Impl is replaced or
    // destroyed.
    impl.listener = std::thread([&impl] {
        if (!impl.http->listen_after_bind()) {
            LogError("the listening loop ended with an error");
        }
        impl.listenerEnded = true;
    });
    // Wait until the accept loop runs so that a Stop() right after Start() is not lost.
    while (!impl.http->is_running() && !impl.listenerEnded) {
        std::this_thread::yield();
    }
    return port;
}

// Calling it again, or before Start(), does nothing. Only the HTTP object is dropped: database and
// services live on until the next Start() or the destructor, so GetServices() keeps working.
void Server::Stop() {
    if (!m_impl || !m_impl->http) {
        return;
    }
    // stop() closes the listening socket; listen_after_bind then shuts the worker pool
    // down, which waits for the requests in flight.
    m_impl->http->stop();
    // There is no thread to join when Start() failed at the bind.
    if (m_impl->listener.joinable()) {
        m_impl->listener.join();
    }
    m_impl->http.reset();
}

bool Server::Running() const {
    return m_impl && m_impl->http && m_impl->http->is_running();
}

int Server::Port() const {
    return m_impl->port;
}

std::string Server::BaseUrl() const {
    return m_impl->baseUrl;
}

Services& Server::GetServices() {
    if (!m_impl->services) {
        throw std::logic_error("server not started");
    }
    return *m_impl->services;
}

}  // namespace QuizServer
