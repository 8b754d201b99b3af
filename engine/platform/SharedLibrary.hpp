#pragma once

#include <exception>
#include <stdexcept>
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

// A library's function table, opened once: the table, or the reason it cannot be used
// ("<what> cannot be used: ..."), kept for the rest of the run because a missing
// library does not become present later. Hold it in a function-local static.
template <class Table>
class OpenedOnce {
public:
    OpenedOnce(const char* what, Table (*open)()) {
        try {
            m_table = open();
        } catch (const std::exception& e) {
            m_error = std::string(what) + " cannot be used: " + e.what();
        }
    }
    // The table; throws std::runtime_error with the kept reason when it was not opened.
    const Table& Get() const {
        if (!m_error.empty()) {
            throw std::runtime_error(m_error);
        }
        return m_table;
    }

private:
    Table m_table;
    std::string m_error;
};

}  // namespace Engine
