#pragma once

#include "engine/scene/Behaviour.hpp"

// Something of the step-list guide that is shown and hidden as a whole.
class View : public Engine::Behaviour {
public:
    virtual void Show();
    virtual void Hide();
};
