#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A template or scene file that cannot be read: names the file, the object path
// inside it (empty for the file as a whole) and the fault.
class AssetFormatError : public std::runtime_error {
public:
    AssetFormatError(std::string file, std::string objectPath, const std::string& problem)
        : std::runtime_error(file + ": " + (objectPath.empty() ? std::string() : objectPath + ": ") +
                             problem),
          m_file(std::move(file)),
          m_objectPath(std::move(objectPath)) {}

    const std::string& file() const { return m_file; }
    const std::string& objectPath() const { return m_objectPath; }

private:
    std::string m_file;
    std::string m_objectPath;
};

}  // namespace Engine
