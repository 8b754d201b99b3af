/*
 * Loads a shared library by file name and looks up its symbols, turning either failure into a
 * std::runtime_error.
 */
#include "engine/platform/SharedLibrary.hpp"

#include <dlfcn.h>

#include <stdexcept>

namespace Engine {

SharedLibrary::SharedLibrary(std::string fileName) : m_fileName(std::move(fileName)) {
    // RTLD_NOW binds all functions here, so an unresolved one fails the load instead of a later
    // call.
    m_handle = dlopen(m_fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error(why != nullptr ? std::string(why) : m_fileName + " cannot be loaded");
    }
}

void* SharedLibrary::Symbol(const char* name) const {
    void* symbol = dlsym(m_handle, name);
    if (symbol == nullptr) {
        throw std::runtime_error(m_fileName + " has no " + name);
    }
    return symbol;
}

}  // namespace Engine
