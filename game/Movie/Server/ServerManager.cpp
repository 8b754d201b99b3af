/*
 * Holds the transport under the typed calls: it keeps the settings, sends POST and GET exchanges
 * and announces their start and end. A POST takes the token and clock stamp, has ServerEnvelope
 * build the body and passes it to PostRequestAsync; a GET sends its URL as given. The state is
 * looked up through ServerClient::Current() at each use, so installing another client redirects
 * later calls. Settings must be stored before a POST or the reading of an envelope, while a GET
 * works without them.
 */
#include "game/Movie/Server/ServerManager.hpp"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/platform/WebRequestUrlPolicy.hpp"
#include "engine/task/Cancellation.hpp"
#include "game/Movie/Server/ServerClient.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/LocalReactiveProperty.hpp"
#include "game/Ostra/OstraWebRequest.hpp"

namespace Movie::Server {
namespace {

std::optional<ServerSettings>& StoredSettings() {
    return ServerClient::Current().settings;
}

// Raises onResponse once when the exchange ends, however it ends.
class ResponseSignal {
public:
    explicit ResponseSignal(bool withBlock) : m_withBlock(withBlock) {}
    ResponseSignal(const ResponseSignal&) = delete;
    ResponseSignal& operator=(const ResponseSignal&) = delete;
    ~ResponseSignal() {
        if (!m_raised) {
            // A destructor must not let an exception out, least of all while another one unwinds
            // the coroutine, so a handler's error is only logged here.
            try {
                ServerManager::onResponse(m_withBlock);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("onResponse failed: ") + e.what());
            }
        }
    }
    // The normal end: a handler's error goes to the caller.
    void Raise() {
        // Set before the handlers run: if one throws, the destructor sees the flag and does not
        // raise the event a second time.
        m_raised = true;
        ServerManager::onResponse(m_withBlock);
    }

private:
    bool m_withBlock;
    bool m_raised = false;
};

}  // namespace

void ServerManager::SetSettings(ServerSettings settings) {
    // Runs before anything changes, so settings that make it throw leave the allowed hosts and the
    // stored settings as they were.
    ValidateServerSettings(settings, "server settings");
    // URLs in the server's replies (avatars, pictures, clips, bundles) may name the server's
    // own host and the extra hosts the settings list (a CDN), nothing else.
    std::vector<std::string> hosts{Engine::CheckWebRequestUrl(settings.server_base_url).host};
    for (std::string& host : settings.ExtraAllowedHosts()) {
        hosts.push_back(std::move(host));
    }
    Engine::WebRequest::SetAllowedRemoteHosts(std::move(hosts));
    // Moved last, because the host list above is read from the same object.
    StoredSettings() = std::move(settings);
}

bool ServerManager::HasSettings() {
    return StoredSettings().has_value();
}

const ServerSettings& ServerManager::Settings() {
    if (!StoredSettings()) {
        throw std::logic_error("the server settings are not loaded");
    }
    return *StoredSettings();
}

ServerClient& ServerManager::Client() {
    return ServerClient::Current();
}

ServerManager::LocalStringProperty& ServerManager::Token() {
    return Client().token;
}

SyncTime& ServerManager::ServerTime() {
    return Client().serverTime;
}

// The forwarder has no value of its own, so the one static member follows whichever client is
// current.
ForwardedAnswerResult::operator int32_t() const {
    return ServerClient::Current().answerResult;
}

ForwardedAnswerResult& ForwardedAnswerResult::operator=(int32_t result) {
    ServerClient::Current().answerResult = result;
    return *this;
}

Engine::Task<std::string> ServerManager::PostDataAsync(std::string api, Json obj, bool withBlock) {
    // This reference is used only before the co_await; SetSettings may replace the object while
    // the exchange is suspended.
    const ServerSettings& settings = Settings();
    // No slash is put between the two, so the path brings its own, as "/api/config" does.
    std::string url = settings.server_base_url + api;
    std::string body = ServerEnvelope::RequestBody(std::move(obj), Token().Value(), ServerTime().NowStamp(),
                                                   settings.envelope_signing_salt, settings.payload_key);
    Engine::Task<std::string> exchange = PostRequestAsync(std::move(url), std::move(body), withBlock);
    co_return co_await exchange;
}

Engine::Task<std::string> ServerManager::PostRequestAsync(std::string url, std::string body, bool withBlock) {
    Ostra::OstraWebRequest request = Ostra::OstraWebRequest::Post(url, std::move(body), "application/json");
    if (const std::string& caFile = Settings().ca_file; !caFile.empty()) {
        request.webRequest()->SetCaFile(caFile);
    }
    request.SetTimeout(Client().timeouts.postSeconds);
    request.webRequest()->SetMaxResponseBytes(kMaxReplyBytes);
    // Created before onRequest, so that a throwing handler or a failed send is still answered by
    // one onResponse.
    ResponseSignal response(withBlock);
    onRequest(withBlock);
    Engine::WebRequest& done = *co_await request.SendWebRequest();
    response.Raise();
    if (done.isHttpError()) {
        Engine::Log::Error("Request fail code = " + std::to_string(done.responseCode()));
        throw std::runtime_error("Request fail url =" + url);
    }
    if (done.isNetworkError()) {
        throw std::runtime_error(done.error());
    }
    std::string text = done.text();
    // An empty body is not an error at this level: it is returned, and the code that reads the
    // reply decides what it means.
    if (text.empty()) {
        Engine::Log::Warning("result is empty");
    }
    co_return text;
}

Engine::Task<std::string> ServerManager::GetDataAsync(std::string url, bool withBlock) {
    Engine::Task<std::string> exchange = GetRequestAsync(std::move(url), withBlock);
    co_return co_await exchange;
}

Engine::Task<std::string> ServerManager::GetRequestAsync(std::string url, bool withBlock) {
    Engine::WebRequest request = Engine::WebRequest::Get(url);
    // HasSettings() is asked first because Settings() throws when none are stored, and a GET may
    // come before them.
    if (HasSettings() && !Settings().ca_file.empty()) {
        request.SetCaFile(Settings().ca_file);
    }
    request.SetTimeout(Client().timeouts.getSeconds);
    request.SetMaxResponseBytes(kMaxReplyBytes);
    ResponseSignal response(withBlock);
    onRequest(withBlock);
    co_await request.SendWebRequest();
    response.Raise();
    if (request.isHttpError() || request.isNetworkError()) {
        Engine::Log::Error(request.error());
        // HTTP and network failures of a GET both end as OperationCanceledException, unlike the
        // std::runtime_error of a POST, so a catch written for one does not necessarily fit the
        // other.
        throw Engine::OperationCanceledException("Request fail url =" + url);
    }
    co_return request.text();
}

std::optional<ServerEnvelope::Reply> ServerManager::ReadReplyEnvelope(const std::string& text) {
    // The key comes from the settings current when the reply is read, not when its request was
    // sent, so it must not change while an exchange is in flight.
    return ServerEnvelope::ReadReply(text, Settings().payload_key);
}

void ServerManager::LogUnreadableResponse(const nlohmann::json::exception& error) {
    // The reader's message may quote the decrypted payload: only its id is logged.
    Engine::Log::Error("The reply cannot be read as its record (error " + std::to_string(error.id) + ")");
}

}  // namespace Movie::Server
