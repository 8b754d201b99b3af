#include "game/OrlinFramework/Res/NetResTools.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/BoundedJson.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/task/Delay.hpp"
#include "game/OrlinFramework/Res/AtomicFileWrite.hpp"
#include "game/OrlinFramework/Res/NetCacheFileName.hpp"
#include "game/OrlinFramework/Res/ResUtility.hpp"

namespace OrlinFramework::Res {
namespace {

void LogHttpError(const Engine::WebRequest& request, const std::string& url) {
    Engine::Log::Error(Engine::Format("Get HttpError {0} url = {1}", request.error(), url));
}

bool Failed(const Engine::WebRequest& request) {
    return request.isNetworkError() || request.isHttpError();
}

// The catalogue file's list, or an empty one when there is no file yet. A file that
// cannot be read as a catalogue is logged and counts as empty: the next save replaces it.
CacheFile ReadCatalogueFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return {};
    }
    try {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            throw std::runtime_error("the file cannot be read");
        }
        return Engine::ParseJson<nlohmann::json>(text.str()).get<CacheFile>();
    } catch (const std::exception& e) {
        Engine::Log::Error("The network cache catalogue " + path.string() +
                           " is unreadable, starting empty: " + e.what());
        return {};
    }
}

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};  // NOLINT: text as bytes
}

}  // namespace

std::optional<CacheFile> NetResTools::m_CacheFile;
std::string NetResTools::m_CacheFilePath;

std::string NetResTools::CacheRootPath() {
    return ResUtility::GetNetCacheRootPath();
}

std::string NetResTools::CacheTextureDirectoryPath() {
    return CacheRootPath() + "/Textures";
}

std::string NetResTools::CacheBundleDirectoryPath() {
    return CacheRootPath() + "/AssetBundle";
}

std::string NetResTools::CatlogPath() {
    return CacheRootPath() + "/catlog.json";
}

std::string NetResTools::GetMd5HashFileName(const std::string& url) {
    return NetCacheFileName(url);
}

std::string NetResTools::GetCacheTexurePath(const std::string& url) {
    return CacheTextureDirectoryPath() + "/" + GetMd5HashFileName(url);
}

std::string NetResTools::GetCacheAssetBundlePath(const std::string& url) {
    return CacheBundleDirectoryPath() + "/" + GetMd5HashFileName(url);
}

CacheFile& NetResTools::Catalogue() {
    const std::string path = CatlogPath();
    if (!m_CacheFile || m_CacheFilePath != path) {
        std::error_code ec;
        std::filesystem::create_directories(CacheRootPath(), ec);
        if (ec) {
            Engine::Log::Error("The network cache folder " + CacheRootPath() +
                               " cannot be made: " + ec.message());
        }
        m_CacheFile = ReadCatalogueFile(path);
        m_CacheFilePath = path;
    }
    return *m_CacheFile;
}

void NetResTools::WriteCatalogue() {
    const std::string text = nlohmann::ordered_json(*m_CacheFile).dump();
    WriteFileAtomically(m_CacheFilePath, BytesOf(text));
}

bool NetResTools::CheckHasCache(const std::string& url) {
    const std::vector<std::string>& files = Catalogue().files;
    return std::find(files.begin(), files.end(), GetMd5HashFileName(url)) != files.end();
}

Engine::Task<std::shared_ptr<Engine::Texture2D>> NetResTools::LoadTexture(std::string url, bool cache) {
    try {
        if (cache && CheckHasCache(url)) {
            Engine::Task<std::shared_ptr<Engine::Texture2D>> fromCache = LoadTextureFromCache(url);
            co_return co_await fromCache;
        }
        Engine::Task<DownloadedTexture> download = LoadTexutureFromPath(url, /*fromServer=*/true);
        DownloadedTexture downloaded = co_await download;
        if (cache && downloaded.texture) {
            SaveTextureToCache(url, downloaded.bytes);
        }
        co_return downloaded.texture;
    } catch (const std::exception& e) {
        Engine::Log::Error("Loading the picture " + url + " failed: " + e.what());
        co_return nullptr;
    }
}

Engine::Task<std::shared_ptr<Engine::Texture2D>> NetResTools::LoadTextureFromCache(std::string url) {
    Engine::Task<DownloadedTexture> read = LoadTexutureFromPath(FileUrlOfPath(GetCacheTexurePath(url)));
    DownloadedTexture cached = co_await read;
    co_return cached.texture;
}

Engine::Task<NetResTools::DownloadedTexture> NetResTools::LoadTexutureFromPath(std::string path,
                                                                               bool fromServer) {
    Engine::WebRequest request = Engine::WebRequest::GetTexture(path);
    if (fromServer) {
        request.SetFromRemoteSource();  // the server's URL: its own host, never a local file
    }
    Engine::Task<> send = request.SendWebRequest();
    co_await send;
    if (Failed(request)) {
        LogHttpError(request, path);
        co_return DownloadedTexture{};
    }
    co_return DownloadedTexture{request.texture(), request.data()};
}

void NetResTools::SaveTextureToCache(const std::string& url, const std::vector<uint8_t>& encoded) {
    SaveToCache(url, CacheTextureDirectoryPath(), GetCacheTexurePath(url), encoded);
}

void NetResTools::SaveAssetBundleToCache(const std::string& url, const std::vector<uint8_t>& data) {
    SaveToCache(url, CacheBundleDirectoryPath(), GetCacheAssetBundlePath(url), data);
}

void NetResTools::SaveToCache(const std::string& url, const std::string& folder, const std::string& path,
                              const std::vector<uint8_t>& bytes) {
    try {
        CacheFile& catalogue = Catalogue();  // so that a save extends the entries of earlier runs
        std::filesystem::create_directories(folder);
        WriteFileAtomically(path, bytes);
        catalogue.files.push_back(GetMd5HashFileName(url));
        try {
            WriteCatalogue();
        } catch (...) {
            catalogue.files.pop_back();
            throw;
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning("Not cached: " + url + ": " + e.what());
    }
}

std::shared_ptr<Engine::AssetBundle> NetResTools::LoadAssetBundle(const std::string& url) {
    try {
        if (!CheckHasCache(url)) {
            return nullptr;
        }
        return Engine::AssetBundle::LoadFromFile(GetCacheAssetBundlePath(url));
    } catch (const std::exception& e) {
        Engine::Log::Error("Loading the cached bundle of " + url + " failed: " + e.what());
        return nullptr;
    }
}

Engine::Task<std::shared_ptr<Engine::AssetBundle>> NetResTools::LoadAssetBundleAsync(std::string url) {
    bool cached = false;
    try {
        cached = CheckHasCache(url);
        if (cached) {
            std::shared_ptr<Engine::AssetBundleCreateRequest> request =
                Engine::AssetBundle::LoadFromFileAsync(GetCacheAssetBundlePath(url));
            Engine::Task<> loaded = Engine::WaitUntil([request] { return request->isDone(); });
            co_await loaded;
            co_return request->assetBundle();
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("Loading the cached bundle of " + url + " failed: " + e.what());
        co_return nullptr;
    }
    Engine::Task<std::shared_ptr<Engine::AssetBundle>> download = DownloadAssetBundle(url, {}, true);
    co_return co_await download;
}

Engine::Task<std::shared_ptr<Engine::AssetBundle>> NetResTools::DownloadAssetBundle(
    std::string url, std::function<void(float)> onProgress, bool cache) {
    Engine::WebRequest request = Engine::WebRequest::Get(url);
    request.Send();
    while (!request.isDone()) {
        if (onProgress) {
            onProgress(request.downloadProgress());
        }
        Engine::Task<> frame = Engine::NextFrame();
        co_await frame;
    }
    if (onProgress) {
        onProgress(request.downloadProgress());
    }
    if (Failed(request)) {
        LogHttpError(request, url);
        co_return nullptr;
    }
    std::vector<uint8_t> bytes = request.data();
    std::shared_ptr<Engine::AssetBundleCreateRequest> create =
        Engine::AssetBundle::LoadFromMemoryAsync(bytes, url);
    Engine::Task<std::shared_ptr<Engine::AssetBundle>> created = create->Completion();
    std::shared_ptr<Engine::AssetBundle> bundle = co_await created;
    if (cache && bundle) {
        SaveAssetBundleToCache(url, bytes);
    }
    co_return bundle;
}

}  // namespace OrlinFramework::Res
