#pragma once

#include <optional>
#include <string>

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventInterfaces.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie {

// Opens the outside BaiChuan H5 game portal in the SDK's own web view on a tap. The
// portal's address (`h5_portal_url`) and the app's key (`h5_app_key`, 16 lowercase hex
// digits) are settings of the build; the page opened is the portal's "show.htm" with the
// key as `app_key`.
class BaiChuanButton final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kPage = "show.htm";

    // "<portal>/show.htm?app_key=<key>" from the loaded settings; none (with the reason
    // logged as an error) when they are not loaded, not set or malformed.
    static std::optional<std::string> PortalUrl();

    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

void RegisterBaiChuanButton(Engine::ComponentRegistry& registry);

}  // namespace Movie
