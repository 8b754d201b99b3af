#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/crypto/bytes.h"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/task/Task.hpp"
#include "game/Movie/Server/AESUtils.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/LocalReactiveProperty.hpp"
#include "game/Ostra/WebForm.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"

namespace ServerClientTesting {

using Json = nlohmann::ordered_json;
using Movie::Server::ServerManager;

// The envelope vectors computed by an independent implementation, kept beside the tests.
inline const Json& Vectors() {
    static const Json vectors = [] {
        std::ifstream in(std::string(MQ_SOURCE_DIR) + "/tests/engine/crypto/data/envelope.json");
        if (!in) {
            throw std::runtime_error("cannot read the envelope vectors");
        }
        return Json::parse(in);
    }();
    return vectors;
}

inline Engine::Crypto::Iv IvFromHex(const std::string& hex) {
    const Engine::Crypto::Bytes bytes = Engine::Crypto::HexDecode(hex);
    Engine::Crypto::Iv iv{};
    std::copy_n(bytes.begin(), iv.size(), iv.begin());
    return iv;
}

// Every payload encrypted while it lives uses this IV.
class FixedIv {
public:
    explicit FixedIv(const std::string& hex) {
        const Engine::Crypto::Iv iv = IvFromHex(hex);
        ServerManager::AESUtils::SetIvSource([iv] { return iv; });
    }
    ~FixedIv() { ServerManager::AESUtils::SetIvSource(nullptr); }
    FixedIv(const FixedIv&) = delete;
    FixedIv& operator=(const FixedIv&) = delete;
};

// Settings with the vectors' secrets for a base URL.
inline Movie::Server::ServerSettings VectorSettings(const std::string& baseUrl) {
    Movie::Server::ServerSettings s;
    s.server_base_url = baseUrl;
    s.envelope_signing_salt = Vectors()["signing_salt"];
    s.payload_key = Vectors()["payload_key"];
    s.form_signing_salt = Vectors()["form_signing_salt"];
    return s;
}

// A fresh install (empty store, no token) on a manual engine clock, with the vectors'
// settings, a server clock synchronised to a fixed time, and the transport's events
// recorded as "request:<withBlock>" / "response:<withBlock>".
class ServerClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        Engine::PlayerPrefs::Open(dir.path());
        ServerManager::Token().Reload();
        ServerManager::SetSettings(VectorSettings("http://127.0.0.1:9/prod"));
        ServerManager::ServerTime() = Movie::Server::SyncTime();
        ServerManager::ServerTime().SyncUnixTime(1767000000);
        m_request = ServerManager::onRequest.Connect(
            [this](bool block) { events.push_back(std::string("request:") + (block ? "true" : "false")); });
        m_response = ServerManager::onResponse.Connect(
            [this](bool block) { events.push_back(std::string("response:") + (block ? "true" : "false")); });
    }
    void TearDown() override {
        ServerManager::Token().SetValue("");
        Engine::PlayerPrefs::Close();
    }

    // Runs frames (real time passes for the network) until the task ends.
    template <class T>
    static void Await(const Engine::Task<T>& task, double guardSeconds = 15) {
        WebRequestTesting::RunFramesUntil([&] { return task.IsCompleted(); }, guardSeconds);
        ASSERT_TRUE(task.IsCompleted()) << "the call did not end";
    }
    template <class T>
    static std::string ErrorOf(const Engine::Task<T>& task) {
        if (!task.IsFaulted()) {
            return "no error";
        }
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return e.what();
        }
        return "unknown error";
    }

    PlayerPrefsTest::TempDir dir;
    std::vector<std::string> events;

private:
    Engine::ScopedConnection m_request;
    Engine::ScopedConnection m_response;
};

}  // namespace ServerClientTesting
