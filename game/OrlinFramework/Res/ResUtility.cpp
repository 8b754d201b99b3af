#include "game/OrlinFramework/Res/ResUtility.hpp"

#include "engine/platform/Application.hpp"
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"

namespace OrlinFramework::Res {
namespace {

std::string Join(std::string_view first, std::string_view second) {
    std::string joined;
    joined.reserve(first.size() + 1 + second.size());
    joined.append(first).append("/").append(second);
    return joined;
}

std::string Root() {
    return Settings::ProjectSettings::Instance().AddressablesKeyPath();
}

}  // namespace

std::string ResUtility::GetAddressAssetPath(std::string_view path) {
    return Join(Root(), path);
}

std::string ResUtility::GetAddressPrefabPath(std::string_view path) {
    return Join(Root(), path) + ".prefab";
}

std::string ResUtility::GetAddressAtlasPath(std::string_view path) {
    return Join(Root(), path) + ".spriteatlas";
}

std::string ResUtility::GetAddressScenePath(std::string_view path) {
    return Join(Root(), path) + ".unity";
}

std::string ResUtility::GetNetCacheRootPath() {
    return Join(Engine::Application::persistentDataPath(),
                Settings::ProjectSettings::Instance().netResCachePath);
}

}  // namespace OrlinFramework::Res
