#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/OrlinFramework/Res/NetCacheFileName.hpp"
#include "game/OrlinFramework/Res/NetResTools.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"
#include "tests/support/TestWorld.hpp"

namespace NetResTesting {

inline std::vector<uint8_t> AsBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A picture the game server ships (its first avatar).
inline std::string AvatarPng() {
    return WebRequestTesting::ReadFile(std::string(MQ_SOURCE_DIR) + "/server/data/static/avatars/a01.png");
}

// A loopback web server for the cache tests. It counts the requests of each path and
// serves, for any path under:
//   /pics/...      the avatar picture          /missing/...  404
//   /cut/...       half the picture, then it hangs up (a cut-off download)
//   /broken/...    200 with text that is no picture
//   /bundles/...   the bytes set with SetBundle for that path (404 when none)
//   /held/...      half the picture, then the rest once Release() is called
class CacheTestServer {
public:
    CacheTestServer() : m_picture(AvatarPng()) {
        auto& http = m_server.server();
        http.Get(R"(/pics/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            res.set_content(m_picture, "image/png");
        });
        http.Get(R"(/missing/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            res.status = 404;
        });
        http.Get(R"(/broken/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            res.set_content("<html>maintenance</html>", "image/png");
        });
        http.Get(R"(/cut/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            res.set_content_provider(m_picture.size(), "image/png",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write(m_picture.data(), m_picture.size() / 2);
                                             return true;
                                         }
                                         return false;  // hang up before the rest
                                     });
        });
        http.Get(R"(/held/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            res.set_content_provider(m_picture.size(), "image/png",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         const size_t half = m_picture.size() / 2;
                                         if (offset == 0) {
                                             sink.write(m_picture.data(), half);
                                             return true;
                                         }
                                         std::unique_lock lock(m_mutex);
                                         m_releasedChanged.wait(lock, [this] { return m_released; });
                                         sink.write(m_picture.data() + half, m_picture.size() - half);
                                         return true;
                                     });
        });
        http.Get(R"(/bundles/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req);
            std::lock_guard lock(m_mutex);
            if (auto it = m_bundles.find(req.path); it != m_bundles.end()) {
                res.set_content(it->second, "application/octet-stream");
            } else {
                res.status = 404;
            }
        });
        m_server.Start();
    }

    std::string Url(const std::string& path) const { return m_server.HttpUrl(path); }
    int Requests(const std::string& path) const {
        std::lock_guard lock(m_mutex);
        auto it = m_requests.find(path);
        return it == m_requests.end() ? 0 : it->second;
    }
    void SetBundle(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::lock_guard lock(m_mutex);
        m_bundles[path] = std::string(bytes.begin(), bytes.end());
    }
    const std::string& picture() const { return m_picture; }
    // Lets the /held/ downloads send the rest of their picture.
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_releasedChanged.notify_all();
    }
    ~CacheTestServer() { Release(); }

private:
    void Count(const httplib::Request& req) {
        std::lock_guard lock(m_mutex);
        ++m_requests[req.path];
    }

    const std::string m_picture;
    mutable std::mutex m_mutex;
    std::condition_variable m_releasedChanged;
    bool m_released = false;
    std::map<std::string, int> m_requests;
    std::map<std::string, std::string> m_bundles;
    WebRequestTesting::LoopbackServer m_server;  // last: stops before the maps go
};

// Every file under a folder, as paths relative to it ("Textures/ab.png"); none when the
// folder does not exist.
inline std::set<std::string> FilesUnder(const std::filesystem::path& folder) {
    std::set<std::string> files;
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    return files;
}

inline std::string CatalogueText() {
    return WebRequestTesting::ReadFile(OrlinFramework::Res::NetResTools::CatlogPath());
}

inline std::string CatalogueOf(const std::vector<std::string>& names) {
    return nlohmann::json({{"files", names}}).dump();
}

}  // namespace NetResTesting
