#pragma once

#include "game/OrlinFramework/MonoSingleton.hpp"

namespace Movie {

// A game module: a scene-object singleton with a hook that the start scene's entry
// component calls once the game starts.
template <class T>
class ModuleController : public OrlinFramework::MonoSingleton<T> {
public:
    virtual void OnGameStart() {}
};

}  // namespace Movie
