#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace OrlinFramework::Settings {

// The project-wide settings asset, a built-in resource named "ProjectSettings"
// (assets/Assets/Resources/ProjectSettings.asset, a JSON object of the fields below;
// a field left out keeps its default). It says where the addressable assets and the
// network cache live, the reference screen size of the UI canvases and whether open
// pages close when a scene unloads.
class ProjectSettings {
public:
    bool hotFix = false;  // build flag; nothing reads it at run time
    Engine::Vector2 targetScreenSize{720.0f, 1280.0f};
    std::vector<std::string> customerDefineSymbols;  // entered by developers; not read at run time
    std::vector<std::string> WorkingSymbols;
    std::string addressablesAssetsParentPath = "AddressablesAssets";
    std::string netResCachePath = "NetResources";
    // The largest picture or bundle the network cache downloads; a larger one fails.
    uint64_t netResMaxDownloadBytes = 64u << 20;
    bool clearUIOnSceneLoad = true;

    // The settings, loaded on first use and kept. When the resource is missing or
    // broken the defaults above are used and the fault is logged as an error.
    static ProjectSettings& Instance();
    // Forgets the loaded settings so that the next Instance() reads the resource again
    // (test fixtures, after changing a field).
    static void Unload();

    // "Assets/" + addressablesAssetsParentPath.
    std::string AddressablesKeyPath() const;
    // ";" before each working symbol, in order: ";A;B"; "" for none.
    std::string scriptingDefineSymbols() const;

    // Reads the JSON text of the asset; throws std::runtime_error naming the fault
    // (unknown keys included, so that a misspelt key is noticed).
    static std::shared_ptr<ProjectSettings> Parse(std::string_view text);

private:
    std::string GetSettingDefineSymbols() const;
};

}  // namespace OrlinFramework::Settings
