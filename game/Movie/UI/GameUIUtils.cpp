/*
 * Supplies avatar sprites. GetAvatarSprite tries the given address and falls back to
 * GetDefaultAvatarSprite when the address is empty, the load throws or the texture has no area.
 */
#include "game/Movie/UI/GameUIUtils.hpp"

#include <exception>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"
#include "game/OrlinFramework/Res/AddressResTools.hpp"
#include "game/OrlinFramework/Res/NetResTools.hpp"

namespace Movie::UI {

Engine::Task<std::shared_ptr<Engine::Sprite>> GameUIUtils::GetDefaultAvatarSprite() {
    return OrlinFramework::Res::AddressResTools::LoadAsset<Engine::Sprite>(kDefaultAvatarPath);
}

Engine::Task<std::shared_ptr<Engine::Sprite>> GameUIUtils::GetAvatarSprite(std::string url) {
    if (!url.empty()) {
        std::shared_ptr<Engine::Texture2D> texture;
        try {
            Engine::Task<std::shared_ptr<Engine::Texture2D>> load =
                OrlinFramework::Res::NetResTools::LoadTexture(url, true);
            texture = co_await load;
        } catch (const std::exception& e) {
            // The error is only logged here: texture stays null, which leads to the fallback
            // below. C++ does not allow co_await inside a catch handler, so the default cannot be
            // awaited at this point.
            Engine::Log::Warning(std::string("GameUIUtils: the avatar did not load: ") + e.what());
        }
        if (texture != nullptr && texture->width() > 0 && texture->height() > 0) {
            // The sprite covers the whole texture: 128 by 64 pixels gives the rectangle 0, 0, 128,
            // 64.
            const Engine::SpriteRect whole{0, 0, static_cast<float>(texture->width()),
                                           static_cast<float>(texture->height())};
            co_return Engine::Sprite::Create(texture, whole, Engine::Vector2{0, 0});
        }
    }
    Engine::Task<std::shared_ptr<Engine::Sprite>> fallback = GetDefaultAvatarSprite();
    // A failure to load the default is not caught and reaches the caller.
    co_return co_await fallback;
}

}  // namespace Movie::UI
