#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/task/Task.hpp"
#include "game/OrlinFramework/Res/CacheFile.hpp"

namespace OrlinFramework::Res {

// The framework's loader of resources that live on a web server: pictures and asset
// bundles by URL, through the engine's web request (TLS verified). Each can be kept on
// the device, under the network cache folder of the persistent data directory, so that
// later loads of the same URL read the local copy without a request:
//
//   <root>/Textures/<name>     cached pictures, the bytes as they were downloaded
//   <root>/AssetBundle/<name>  cached bundles
//   <root>/catlog.json         the catalogue, {"files": [names in the order saved]}
//
// <name> comes from NetCacheFileName (the URL's MD5 and a plain extension), so no URL
// reaches outside the folder. Files and the catalogue are replaced whole (temporary file
// and rename): a failed or cut-off download caches nothing, and a crash leaves either the
// old file or the new one. Entries never expire; a listed file that has gone from the
// disk makes its load fail (logged) until the app's data is cleared.
//
// Main thread only. Two overlapping loads of one uncached URL both download.
class NetResTools {
public:
    // The picture at `url`, from the cache when `cache` and the catalogue lists it, else
    // downloaded (and then cached when `cache`). nullptr on any failure, which is logged:
    // "Get HttpError <error> url = <url>" for a failed request or an undecodable picture.
    // With `cache` false the cache folder and the catalogue are not touched.
    static Engine::Task<std::shared_ptr<Engine::Texture2D>> LoadTexture(std::string url, bool cache);
    // The cached bundle of `url`, read now; nullptr when it is not cached or cannot be read.
    static std::shared_ptr<Engine::AssetBundle> LoadAssetBundle(const std::string& url);
    // The cached bundle read across frames, or else DownloadAssetBundle with caching on.
    static Engine::Task<std::shared_ptr<Engine::AssetBundle>> LoadAssetBundleAsync(std::string url);
    // Downloads the bundle at `url`, reporting the progress (0..1) each frame and once more
    // at the end; nullptr when the request fails ("Get HttpError ..." logged) or the bytes
    // are not a bundle. The bytes are cached only when they made a bundle.
    static Engine::Task<std::shared_ptr<Engine::AssetBundle>> DownloadAssetBundle(
        std::string url, std::function<void(float)> onProgress, bool cache);
    // Whether the catalogue lists the URL's cache file name (the file itself is not
    // looked at). The first call reads the catalogue.
    static bool CheckHasCache(const std::string& url);

    static std::string CacheRootPath();
    static std::string CacheTextureDirectoryPath();
    static std::string CacheBundleDirectoryPath();
    static std::string CatlogPath();

private:
    static Engine::Task<std::shared_ptr<Engine::Texture2D>> LoadTextureFromCache(std::string url);
    // fromServer: the URL came in a server reply (see WebRequest::SetFromRemoteSource).
    static Engine::Task<std::shared_ptr<Engine::Texture2D>> LoadTexutureFromPath(std::string path,
                                                                                 bool fromServer = false);
    // Downloads a server's URL with the size cap of the project settings. With `part`, the
    // body streams to that file and is read back from it (the file is gone when the
    // download fails); else it stays in memory. None when the download failed, which is
    // logged as "Get HttpError <error> url = <url>".
    static Engine::Task<std::optional<std::vector<uint8_t>>> Download(std::string url, std::string part,
                                                                      std::function<void(float)> onProgress);
    // A fresh temporary file beside `path` for one download, in a folder that now exists;
    // none (logged "Not cached: ...") when the folder cannot be made.
    static std::optional<std::string> PartFileFor(const std::string& url, const std::string& path);
    // Moves a complete download into place and lists it in the catalogue; a failure is
    // logged as a warning, removes the file and leaves the catalogue as it was.
    static void CommitToCache(const std::string& url, const std::string& part, const std::string& path);
    static std::string GetMd5HashFileName(const std::string& url);
    static std::string GetCacheTexurePath(const std::string& url);
    static std::string GetCacheAssetBundlePath(const std::string& url);
    // The catalogue of the current cache root, read on first use (and again when the
    // data directory has changed).
    static CacheFile& Catalogue();
    static void WriteCatalogue();

    // The catalogue in memory, and the catalogue file it belongs to.
    static std::optional<CacheFile> m_CacheFile;
    static std::string m_CacheFilePath;
};

}  // namespace OrlinFramework::Res
