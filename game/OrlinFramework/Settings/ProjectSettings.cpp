#include "game/OrlinFramework/Settings/ProjectSettings.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/BoundedJson.hpp"

namespace OrlinFramework::Settings {
namespace {

constexpr const char* kResourceName = "ProjectSettings";

std::shared_ptr<ProjectSettings>& Cached() {
    static std::shared_ptr<ProjectSettings> instance;  // m_Instance
    return instance;
}

void RegisterLoader() {
    static const bool registered = [] {
        Engine::AssetLoaders::Register<ProjectSettings>({".asset"}, [](const Engine::AssetSource& source) {
            return ProjectSettings::Parse(source.Text());
        });
        return true;
    }();
    (void)registered;
}

template <class V>
void ReadField(const nlohmann::json& json, const char* key, V& out) {
    if (auto it = json.find(key); it != json.end()) {
        try {
            it->get_to(out);
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(std::string("field '") + key + "': " + e.what());
        }
    }
}

}  // namespace

std::shared_ptr<ProjectSettings> ProjectSettings::Parse(std::string_view text) {
    const nlohmann::json json = Engine::ParseJson<nlohmann::json>(text, true);
    if (!json.is_object()) {
        throw std::runtime_error("the settings are not a JSON object");
    }
    static const char* const kKeys[] = {"hotFix",
                                        "targetScreenSize",
                                        "customerDefineSymbols",
                                        "WorkingSymbols",
                                        "addressablesAssetsParentPath",
                                        "netResCachePath",
                                        "netResMaxDownloadBytes",
                                        "clearUIOnSceneLoad"};
    for (const auto& [key, value] : json.items()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            throw std::runtime_error("unknown field '" + key + "'");
        }
    }
    auto settings = std::make_shared<ProjectSettings>();
    ReadField(json, "hotFix", settings->hotFix);
    if (auto it = json.find("targetScreenSize"); it != json.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            throw std::runtime_error("field 'targetScreenSize': expected [width, height]");
        }
        settings->targetScreenSize = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        if (settings->targetScreenSize.x <= 0 || settings->targetScreenSize.y <= 0) {
            throw std::runtime_error("field 'targetScreenSize': the size must be positive");
        }
    }
    ReadField(json, "customerDefineSymbols", settings->customerDefineSymbols);
    ReadField(json, "WorkingSymbols", settings->WorkingSymbols);
    ReadField(json, "addressablesAssetsParentPath", settings->addressablesAssetsParentPath);
    ReadField(json, "netResCachePath", settings->netResCachePath);
    ReadField(json, "clearUIOnSceneLoad", settings->clearUIOnSceneLoad);
    if (auto it = json.find("netResMaxDownloadBytes"); it != json.end()) {
        if (!it->is_number_unsigned() || it->get<uint64_t>() == 0) {
            throw std::runtime_error(
                "field 'netResMaxDownloadBytes': expected a positive whole number of bytes");
        }
        settings->netResMaxDownloadBytes = it->get<uint64_t>();
    }
    return settings;
}

ProjectSettings& ProjectSettings::Instance() {
    std::shared_ptr<ProjectSettings>& cached = Cached();
    if (!cached) {
        RegisterLoader();
        cached = Engine::Resources::Load<ProjectSettings>(kResourceName);
        if (!cached) {
            Engine::Log::Error(
                "The built-in resource \"ProjectSettings\" could not be loaded; the default "
                "project settings are used");
            cached = std::make_shared<ProjectSettings>();
        }
    }
    return *cached;
}

void ProjectSettings::Unload() {
    Cached().reset();
}

std::string ProjectSettings::AddressablesKeyPath() const {
    return "Assets/" + addressablesAssetsParentPath;
}

std::string ProjectSettings::scriptingDefineSymbols() const {
    return GetSettingDefineSymbols();
}

std::string ProjectSettings::GetSettingDefineSymbols() const {
    std::string symbols;
    for (const std::string& symbol : WorkingSymbols) {
        symbols += ";" + symbol;
    }
    return symbols;
}

}  // namespace OrlinFramework::Settings
