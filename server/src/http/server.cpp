#include "server/src/http/server.h"

#include <fstream>
#include <sstream>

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
#define MQ_SERVER_DATA_DIR "server/data"
#endif

namespace QuizServer {

namespace {

std::string ReadTlsFile(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) {
        throw ServerStartError("TLS file not found: " + file.string());
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        throw ServerStartError("cannot read TLS file " + file.string());
    }
    return text.str();
}

}  // namespace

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
    std::unique_ptr<HttpFrontEnd> http;
    int port = 0;
    std::string baseUrl;

    void Assemble();
    void BindHttp();
};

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

    if (options.databaseUrl.empty()) {
        try {
            CreateOwnerOnlyFolder(options.dataDir);
            MakeOwnerOnlyFile(options.dataDir / "quiz-server.sqlite3");
        } catch (const std::exception& e) {
            throw ServerStartError("cannot prepare data directory " + options.dataDir.string() + ": " +
                                   e.what());
        }
        if (const auto warning = OpenToOthers(options.dataDir, "the data directory")) {
            LogWarning(*warning);
        }
    }
    families = AllFamilies();
    MigrationList migrations;
    for (const auto& family : families) {
        family->AddMigrations(migrations);
    }
    SeenEnvelopes::AddMigrations(migrations);
    // One connection per worker thread: a request never waits for one.
    const std::size_t workers = options.workerThreads != 0 ? options.workerThreads : DefaultHttpThreads();
    try {
        database =
            OpenDatabase({options.databaseUrl, options.dataDir / "quiz-server.sqlite3"}, migrations, workers);
    } catch (const StorageError& e) {
        throw ServerStartError(e.what());
    }
    if (!options.databaseUrl.empty()) {
        LogInfo("database: " + RedactConnectionString(options.databaseUrl));
    }
    services =
        std::make_unique<Services>(Services{options.settings, *database, *clock, *timeZone, rewardSources,
                                            *rewardTiers, options.resourceDir, std::string()});
    for (const auto& family : families) {
        try {
            family->AddEndpoints(*services, endpoints);
        } catch (const std::exception& e) {
            throw ServerStartError(std::string(family->Name()) + ": " + e.what());
        }
    }
    codec =
        std::make_unique<EnvelopeCodec>(options.settings.envelope_signing_salt, options.settings.payload_key);
    dispatcher = std::make_unique<RequestDispatcher>(*codec, endpoints, *clock, *database,
                                                     options.logRequests, options.envelopeFailureBudget);
}

void Server::Impl::BindHttp() {
    HttpFrontOptions front;
    front.host = options.host;
    front.port = options.port;
    if (options.tls) {
        front.tls = HttpFrontOptions::Tls{ReadTlsFile(options.tls->certificate),
                                          ReadTlsFile(options.tls->privateKey)};
    }
    front.stage = options.settings.Stage();
    if (const auto staticDir = options.resourceDir / "static"; std::filesystem::is_directory(staticDir)) {
        front.staticDir = staticDir;
    }
    front.limits = options.http;
    front.limits.threads = options.workerThreads != 0 ? options.workerThreads : DefaultHttpThreads();
    front.limits.maxBodyBytes = options.maxBodyBytes;
    HttpFrontEnd::Handlers handlers;
    handlers.post = [this](std::string_view path, std::string_view body, const std::string& peer) {
        return dispatcher->Handle(path, body, peer);
    };
    // What is left of a refused body cannot be told from a next request: close.
    handlers.refuseBody = [this](std::string_view why) {
        return HttpReply{200, codec->SealReply(kCodeForbidden, why, std::nullopt), true};
    };
    try {
        http = std::make_unique<HttpFrontEnd>(std::move(front), std::move(handlers));
    } catch (const HttpStartError& e) {
        throw ServerStartError(e.what());
    }
}

Server::Server() : m_impl(std::make_unique<Impl>()) {}

Server::~Server() {
    Stop();
}

int Server::Start(ServerOptions options) {
    if (Running()) {
        throw ServerStartError("server already running");
    }
    m_impl = std::make_unique<Impl>();
    Impl& impl = *m_impl;
    impl.options = std::move(options);
    impl.Assemble();
    impl.BindHttp();
    const int port = impl.http->Port();
    impl.port = port;
    impl.baseUrl = std::string(impl.options.tls ? "https://" : "http://") + impl.options.host + ":" +
                   std::to_string(port) + impl.options.settings.Stage();
    impl.services->publicBaseUrl = impl.baseUrl;
    try {
        impl.http->Start();
    } catch (const HttpStartError& e) {
        throw ServerStartError(e.what());
    }
    return port;
}

void Server::Stop() {
    if (!m_impl || !m_impl->http) {
        return;
    }
    m_impl->http->Stop();
    m_impl->http.reset();
}

bool Server::Running() const {
    return m_impl && m_impl->http && m_impl->http->Running();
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
