#pragma once

#include <memory>

#include "engine/scene/AsyncOperation.hpp"

namespace Movie {

// Re-login: loads the start scene again, replacing the loaded scenes. Its entry
// component and loading page run again; what is kept across scene loads (the
// singletons, the page manager's "UIRoot" with its cached pages) and all static state
// (the session token, the server clock) remain. Nothing is cleared explicitly.
std::shared_ptr<Engine::AsyncOperation> ReloadStartScene();

}  // namespace Movie
