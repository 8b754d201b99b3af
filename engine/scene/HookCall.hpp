#pragma once

#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace Engine::detail {

// Runs a component hook; an exception is logged and does not stop the walk that
// called the hook, as an error in one Update does not stop the frame.
template <class Fn>
void CallHook(const char* hookName, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hookName);
    }
}

}  // namespace Engine::detail
