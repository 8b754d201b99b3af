#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetBundleFormat.hpp"
#include "engine/task/Task.hpp"
#include "engine/task/TaskCompletionSource.hpp"

namespace Engine {

class AssetBundleCreateRequest;

// A package of assets that arrives as one file (from a web server or a cache on the
// device) rather than from the asset folder: pictures, templates, text, sounds, each
// under a name with its extension ("Icons/star.png"). The layout is in
// docs/asset-format.md ("Asset bundles"). The bundle keeps its bytes; each LoadAsset
// reads one asset from them through the loader registered for its type and extension,
// the same loaders the addressable assets use. Main thread only.
class AssetBundle {
public:
    // nullptr, after an error in the log naming the bundle and the fault, when the bytes
    // are not a whole bundle (or the file cannot be read).
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, std::string name = {});
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // The same, read in a later frame on the main thread; the request is done then.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes,
                                                                         std::string name = {});
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);

    // The file path or the name it was given.
    const std::string& name() const { return m_name; }
    // The asset names in file order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;
    // A new asset read from the bundle, or nullptr after a warning (no such name, no
    // loader for that type and extension) or an error (the packed file is broken).
    // Assets a template refers to are looked up in the bundle first, then among the
    // addressable assets.
    std::shared_ptr<void> LoadAsset(const std::string& assetName, std::type_index type) const;
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) const {
        return std::static_pointer_cast<T>(LoadAsset(assetName, typeid(T)));
    }

    AssetBundle(std::string name, std::vector<uint8_t> bytes, std::vector<AssetBundleIndexEntry> index);

private:
    std::string m_name;
    std::vector<uint8_t> m_bytes;
    std::vector<AssetBundleIndexEntry> m_index;
    std::unordered_map<std::string, size_t> m_byName;  // name -> position in m_index
};

// A bundle being read across frames. Done in a later frame than the one that asked,
// with the bundle or with nullptr when it could not be read (the log says why).
class AssetBundleCreateRequest {
public:
    bool isDone() const { return m_done; }
    // 0 until done, then 1.
    float progress() const { return m_done ? 1.0f : 0.0f; }
    const std::shared_ptr<AssetBundle>& assetBundle() const { return m_bundle; }
    // Ends when the request is done, with the bundle (nullptr when it failed).
    Task<std::shared_ptr<AssetBundle>> Completion() const { return m_completion.GetTask(); }

    // For AssetBundle.
    void Finish(std::shared_ptr<AssetBundle> bundle);

private:
    bool m_done = false;
    std::shared_ptr<AssetBundle> m_bundle;
    TaskCompletionSource<std::shared_ptr<AssetBundle>> m_completion;
};

}  // namespace Engine
