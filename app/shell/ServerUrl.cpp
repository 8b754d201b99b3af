/*
 * Checks a server base URL piece by piece: the scheme, then the authority and the path, then the
 * loopback rule for plain http. The first check that fails decides the message, and an empty
 * string means that none did.
 */
#include "app/shell/ServerUrl.hpp"

#include "engine/platform/WebRequestUrlPolicy.hpp"

namespace MovieQuiz {

std::string ServerUrlProblem(const std::string& url) {
    const bool https = url.starts_with("https://");
    if (!https && !url.starts_with("http://")) {
        return "must start with https:// (or http:// for a server on this machine)";
    }
    const std::string rest = url.substr(https ? 8 : 7);
    const auto slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? "" : rest.substr(slash);
    if (authority.empty() || authority.find('@') != std::string::npos) {
        return "needs a host name";
    }
    if (path.find_first_of("?#") != std::string::npos || path.find("..") != std::string::npos ||
        path.find("//") != std::string::npos) {
        return "the path must be a plain stage path such as /prod";
    }
    if (!path.empty() && path.back() == '/') {
        return "must not end with '/'";
    }
    if (!https) {
        // Host without the port; a bracketed IPv6 address keeps its brackets.
        std::string host = authority;
        // The bracket is tried first because an IPv6 address has colons of its own: "[::1]:8080"
        // is cut after the bracket to "[::1]", while "localhost:8080" is cut at its last colon to
        // "localhost".
        if (const auto close = host.find(']'); host.starts_with("[") && close != std::string::npos) {
            host = host.substr(0, close + 1);
        } else if (const auto colon = host.rfind(':'); colon != std::string::npos) {
            host = host.substr(0, colon);
        }
        if (!Engine::IsLoopbackHost(host)) {
            return "plain http is only allowed to this machine; use https";
        }
    }
    return "";
}

}  // namespace MovieQuiz
