/*
 * Keeps the server's endpoints in a hash map keyed by path. Add checks and stores them, Find hands
 * out pointers into the map, and Paths lists the keys sorted, since the map has no order of its
 * own.
 */
#include "server/src/http/endpoint_registry.h"

#include <algorithm>
#include <stdexcept>

namespace QuizServer {

void EndpointRegistry::Add(std::string path, Access access, Handler handler, Effect effect) {
    if (path.empty() || path.front() != '/') {
        throw std::invalid_argument("endpoint path must start with /: " + path);
    }
    if (!handler) {
        throw std::invalid_argument("endpoint " + path + " has no handler");
    }
    // The path is copied here, not moved, as it still serves as the map key and in the error text
    // below.
    Endpoint endpoint{path, access, std::move(handler), effect};
    if (!m_endpoints.emplace(path, std::move(endpoint)).second) {
        throw std::invalid_argument("endpoint registered twice: " + path);
    }
}

const Endpoint* EndpointRegistry::Find(std::string_view path) const {
    const auto it = m_endpoints.find(std::string(path));
    return it == m_endpoints.end() ? nullptr : &it->second;
}

std::vector<std::string> EndpointRegistry::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, endpoint] : m_endpoints) {
        paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace QuizServer
