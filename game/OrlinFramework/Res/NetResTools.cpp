#include "game/OrlinFramework/Res/NetResTools.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/assets/AssetFiles.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/BoundedJson.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/task/Delay.hpp"
#include "game/OrlinFramework/Res/AtomicFileWrite.hpp"
#include "game/OrlinFramework/Res/NetCacheFileName.hpp"
#include "game/OrlinFramework/Res/ResUtility.hpp"
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"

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

constexpr const char* kPartSuffix = ".part";

uint64_t MaxDownloadBytes() {
    return Settings::ProjectSettings::Instance().netResMaxDownloadBytes;
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Temporary files of downloads a crash interrupted: never listed, never complete.
void RemoveLeftoverParts(const std::filesystem::path& root) {
    for (const char* folder : {"Textures", "AssetBundle"}) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(root / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->path().extension() == kPartSuffix) {
                RemoveQuietly(it->path().string());
            }
        }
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
        RemoveLeftoverParts(CacheRootPath());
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
        const std::string path = GetCacheTexurePath(url);
        const std::optional<std::string> part = cache ? PartFileFor(url, path) : std::nullopt;
        if (!part) {
            Engine::Task<std::shared_ptr<Engine::Texture2D>> download = LoadTexutureFromPath(url, true);
            co_return co_await download;
        }
        Engine::Task<std::optional<std::vector<uint8_t>>> download = Download(url, *part, {});
        const std::optional<std::vector<uint8_t>> bytes = co_await download;
        if (!bytes) {
            co_return nullptr;
        }
        std::shared_ptr<Engine::Texture2D> texture;
        try {
            texture = Engine::DecodeImage(*bytes, url);
        } catch (const Engine::ImageCodecError& e) {
            Engine::Log::Error(Engine::Format("Get HttpError {0} url = {1}", e.what(), url));
            RemoveQuietly(*part);
            co_return nullptr;
        }
        CommitToCache(url, *part, path);
        co_return texture;
    } catch (const std::exception& e) {
        Engine::Log::Error("Loading the picture " + url + " failed: " + e.what());
        co_return nullptr;
    }
}

Engine::Task<std::shared_ptr<Engine::Texture2D>> NetResTools::LoadTextureFromCache(std::string url) {
    Engine::Task<std::shared_ptr<Engine::Texture2D>> read =
        LoadTexutureFromPath(FileUrlOfPath(GetCacheTexurePath(url)));
    co_return co_await read;
}

Engine::Task<std::shared_ptr<Engine::Texture2D>> NetResTools::LoadTexutureFromPath(std::string path,
                                                                                   bool fromServer) {
    Engine::WebRequest request = Engine::WebRequest::GetTexture(path);
    if (fromServer) {
        request.SetFromRemoteSource();  // the server's URL: its own host, never a local file
        request.SetMaxResponseBytes(MaxDownloadBytes());
    }
    Engine::Task<> send = request.SendWebRequest();
    co_await send;
    if (Failed(request)) {
        LogHttpError(request, path);
        co_return nullptr;
    }
    co_return request.texture();
}

Engine::Task<std::optional<std::vector<uint8_t>>> NetResTools::Download(
    std::string url, std::string part, std::function<void(float)> onProgress) {
    Engine::WebRequest request = Engine::WebRequest::Get(url);
    request.SetFromRemoteSource();  // the server's URL: its hosts only, never a local file
    request.SetMaxResponseBytes(MaxDownloadBytes());
    if (!part.empty()) {
        request.SetDownloadFile(part);
    }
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
        LogHttpError(request, url);  // the request has removed its part file
        co_return std::nullopt;
    }
    if (part.empty()) {
        co_return request.data();
    }
    std::optional<std::vector<uint8_t>> bytes = Engine::ReadFileBytes(part);
    if (!bytes) {
        Engine::Log::Error(
            Engine::Format("Get HttpError {0} url = {1}", "the download cannot be read back", url));
        RemoveQuietly(part);
    }
    co_return bytes;
}

std::optional<std::string> NetResTools::PartFileFor(const std::string& url, const std::string& path) {
    static uint64_t serial = 0;
    try {
        Catalogue();  // so that a save extends the entries of earlier runs
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    } catch (const std::exception& e) {
        Engine::Log::Warning("Not cached: " + url + ": " + e.what());
        return std::nullopt;
    }
    // Unique per download: two overlapping loads of one URL must not write one file.
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + kPartSuffix;
}

void NetResTools::CommitToCache(const std::string& url, const std::string& part, const std::string& path) {
    try {
        CacheFile& catalogue = Catalogue();
        std::error_code ec;
        std::filesystem::rename(part, path, ec);
        if (ec) {
            throw std::runtime_error("cannot move the download to " + path + ": " + ec.message());
        }
        const std::string name = GetMd5HashFileName(url);
        if (std::find(catalogue.files.begin(), catalogue.files.end(), name) == catalogue.files.end()) {
            catalogue.files.push_back(name);
            try {
                WriteCatalogue();
            } catch (...) {
                catalogue.files.pop_back();
                RemoveQuietly(path);
                throw;
            }
        }
    } catch (const std::exception& e) {
        RemoveQuietly(part);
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
    const std::string path = GetCacheAssetBundlePath(url);
    const std::optional<std::string> part = cache ? PartFileFor(url, path) : std::nullopt;
    Engine::Task<std::optional<std::vector<uint8_t>>> download = Download(url, part.value_or(""), onProgress);
    std::optional<std::vector<uint8_t>> bytes = co_await download;
    if (!bytes) {
        co_return nullptr;
    }
    std::shared_ptr<Engine::AssetBundleCreateRequest> create =
        Engine::AssetBundle::LoadFromMemoryAsync(std::move(*bytes), url);
    Engine::Task<std::shared_ptr<Engine::AssetBundle>> created = create->Completion();
    std::shared_ptr<Engine::AssetBundle> bundle = co_await created;
    if (part) {
        if (bundle) {
            CommitToCache(url, *part, path);
        } else {
            RemoveQuietly(*part);
        }
    }
    co_return bundle;
}

}  // namespace OrlinFramework::Res
