/*
 * Connects SceneManager to scene files on disk. Install registers Read as the scene reader; Read
 * turns the name into an address, loads and parses the file, then fills in the content's name and
 * path.
 */
#include "engine/assets/SceneFiles.hpp"

#include <stdexcept>

#include "engine/assets/AssetFiles.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/ObjectFileReader.hpp"

namespace Engine {

void SceneFiles::Install() {
    SceneManager::SetSceneReader([](const std::string& nameOrAddress) { return Read(nameOrAddress); });
}

std::string SceneFiles::AddressOf(const std::string& nameOrAddress) {
    // Only a bare name goes to the scenes folder: "GameScene" becomes GameScene.scene there, while
    // a slash or an extension makes it an address.
    if (nameOrAddress.find('/') == std::string::npos && AssetPaths::ExtensionOf(nameOrAddress).empty()) {
        return std::string(AssetPaths::kScenesFolder) + "/" + nameOrAddress + ".scene";
    }
    std::string address = AssetPaths::FullAddress(nameOrAddress);
    const std::string extension = AssetPaths::ExtensionOf(address);
    if (extension != ".scene") {
        address = address.substr(0, address.size() - extension.size()) + ".scene";
    }
    return address;
}

SceneContent SceneFiles::Read(const std::string& nameOrAddress) {
    const std::string address = AddressOf(nameOrAddress);
    const auto file = AssetPaths::FileOf(address);
    if (!file) {
        throw std::runtime_error("'" + address +
                                 "' is refused: scene addresses must stay inside the asset root");
    }
    const auto bytes = ReadFileBytes(*file);
    if (!bytes) {
        throw std::runtime_error(address + ": no such scene file under " + AssetPaths::Root().string());
    }
    const std::string text(bytes->begin(), bytes->end());
    SharedAssetResolver resolver;
    SceneContent content = ObjectFileReader::ReadScene(text, address, resolver);
    // Without a slash, rfind gives npos and `slash + 1` wraps to 0, so the whole address is the
    // file name.
    const size_t slash = address.rfind('/');
    const std::string fileName = address.substr(slash + 1);
    // AddressOf ends each address in ".scene", so this subtraction cannot go below zero.
    content.name = fileName.substr(0, fileName.size() - std::string(".scene").size());
    content.path = address;
    return content;
}

}  // namespace Engine
