#pragma once

#include <string>

namespace Engine {

// A system library opened at run time instead of linked, for the big ones that most
// runs never use (their own dependencies would be loaded at every start). It stays
// loaded until the process ends: threads the library started may run its code to
// the last moment.
class SharedLibrary {
public:
    // Throws std::runtime_error naming the library when it cannot be opened.
    explicit SharedLibrary(std::string fileName);

    // Points `slot` at the function `name`; throws std::runtime_error naming the
    // library and the function when it has none.
    template <class Fn>
    void Resolve(const char* name, Fn& slot) const {
        slot = reinterpret_cast<Fn>(Symbol(name));
    }

    const std::string& fileName() const { return m_fileName; }

private:
    void* Symbol(const char* name) const;

    std::string m_fileName;
    void* m_handle = nullptr;
};

}  // namespace Engine
