#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.hpp"
#include "engine/task/Task.hpp"

namespace Movie::UI {

// Player pictures for the screens that show other players (the leaderboard rows).
class GameUIUtils {
public:
    static constexpr const char* kDefaultAvatarPath = "Task/Textures/head2.png";

    // The built-in avatar; nullptr only when the asset itself is missing (logged by the
    // asset loader).
    static Engine::Task<std::shared_ptr<Engine::Sprite>> GetDefaultAvatarSprite();
    // The picture at `url` as a sprite over the whole texture, pivot at its lower-left
    // corner. It comes through the network resource cache, so a player's picture is
    // downloaded once per device. An empty url, a failed download or a body that is not a
    // picture give the default avatar. Never throws.
    static Engine::Task<std::shared_ptr<Engine::Sprite>> GetAvatarSprite(std::string url);
};

}  // namespace Movie::UI
