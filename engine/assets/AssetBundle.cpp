/*
 * Opens packed bundles and reads single assets out of them. Loading parses the index once and
 * keeps it beside the raw bytes; LoadAsset then finds the entry by name, copies its byte range and
 * hands that to the registered loader. A loader meeting a reference comes back through
 * BundleResolver, which may call LoadAsset again on the same bundle. The async forms run the same
 * code one frame later and report through a request object.
 */
#include "engine/assets/AssetBundle.hpp"

#include "engine/assets/AssetFiles.hpp"
#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/core/Log.hpp"
#include "engine/task/Delay.hpp"

namespace Engine {
namespace {

// Resolves what a packed template refers to: first in its own bundle, then among the
// addressable assets.
class BundleResolver final : public AssetResolver {
public:
    explicit BundleResolver(const AssetBundle& bundle) : m_bundle(bundle) {}
    std::shared_ptr<void> Resolve(const std::string& address, std::type_index type) override {
        if (m_bundle.Contains(address)) {
            return m_bundle.LoadAsset(address, type);
        }
        return m_shared.Resolve(address, type);
    }

private:
    // A plain reference is enough, since the resolver lives on the stack of a LoadAsset call on
    // this bundle.
    const AssetBundle& m_bundle;
    SharedAssetResolver m_shared;
};

// Runs `work` in the frame-update phase of the next frame, never inside the call.
Task<> NextFrameThen(std::function<void()> work) {
    Task<> wait = NextFrame();
    co_await wait;
    work();
}

}  // namespace

// The index must describe these very bytes: LoadAsset uses its offsets without checking them
// again, relying on ReadAssetBundleIndex having done so.
AssetBundle::AssetBundle(std::string name, std::vector<uint8_t> bytes,
                         std::vector<AssetBundleIndexEntry> index)
    : m_name(std::move(name)), m_bytes(std::move(bytes)), m_index(std::move(index)) {
    for (size_t i = 0; i < m_index.size(); ++i) {
        m_byName.emplace(m_index[i].name, i);
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, std::string name) {
    try {
        // Parsed before anything is moved, so if this throws, name is still intact for the error
        // message.
        std::vector<AssetBundleIndexEntry> index = ReadAssetBundleIndex(bytes);
        return std::make_shared<AssetBundle>(std::move(name), std::move(bytes), std::move(index));
    } catch (const AssetBundleFormatError& e) {
        Log::Error("Asset bundle '" + name + "' cannot be read: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error("Asset bundle file '" + path + "' cannot be read");
        return nullptr;
    }
    return LoadFromMemory(std::move(*bytes), path);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes,
                                                                           std::string name) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // The lambda holds the request, so it can be finished even if the caller drops it. It is
    // mutable so that the bytes can be moved on instead of copied; this works because the work
    // runs once.
    NextFrameThen([request, bytes = std::move(bytes), name = std::move(name)]() mutable {
        request->Finish(LoadFromMemory(std::move(bytes), std::move(name)));
    }).Forget();
    return request;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    NextFrameThen([request, path = std::move(path)] { request->Finish(LoadFromFile(path)); }).Forget();
    return request;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_index.size());
    for (const AssetBundleIndexEntry& entry : m_index) {
        names.push_back(entry.name);
    }
    return names;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return m_byName.contains(std::string(assetName));
}

std::shared_ptr<void> AssetBundle::LoadAsset(const std::string& assetName, std::type_index type) const {
    const auto found = m_byName.find(assetName);
    if (found == m_byName.end()) {
        Log::Warning("Asset bundle '" + m_name + "' has no asset '" + assetName + "'");
        return nullptr;
    }
    // The loader depends on both the requested type and the name's extension, so an existing name
    // can still fail here.
    const AssetLoaders::Loader* loader = AssetLoaders::Find(type, AssetPaths::ExtensionOf(assetName));
    if (!loader) {
        Log::Warning("No loader reads '" + assetName + "' of asset bundle '" + m_name + "' as " +
                     AssetTypeName(type));
        return nullptr;
    }
    const AssetBundleIndexEntry& entry = m_index[found->second];
    BundleResolver resolver(*this);
    AssetSource source;
    source.address = assetName;
    // There is no separate file for a packed asset, so the bundle's name stands in as the path.
    source.path = m_name;
    source.resolver = &resolver;
    // The range is half open: offset 33 with size 3 copies bytes 33 to 35. The source gets its own
    // copy.
    source.bytes.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset),
                        m_bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset + entry.size));
    try {
        std::shared_ptr<void> asset = (*loader)(source);
        if (!asset) {
            Log::Error("Asset '" + assetName + "' of asset bundle '" + m_name + "' could not be read as " +
                       AssetTypeName(type));
        }
        return asset;
    } catch (const std::exception& e) {
        // A loader's exception becomes nullptr here, so one broken asset does not throw into the
        // caller or into the template that refers to it.
        Log::Error("Asset '" + assetName + "' of asset bundle '" + m_name + "' is broken: " + e.what());
        return nullptr;
    }
}

// The first result stands; later calls change nothing. The bundle and the done flag are set before
// the task completes, so code resumed by it already sees both.
void AssetBundleCreateRequest::Finish(std::shared_ptr<AssetBundle> bundle) {
    if (m_done) {
        return;
    }
    m_bundle = std::move(bundle);
    m_done = true;
    m_completion.TrySetResult(m_bundle);
}

}  // namespace Engine
