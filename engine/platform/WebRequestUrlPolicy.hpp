#pragma once

#include <string>
#include <vector>

namespace Engine {

// Which URLs a web request may open, decided before any connection is made:
// https:// anywhere, http:// only to a loopback host, file:// for local files.
struct WebRequestUrlCheck {
    bool allowed = false;
    std::string error;   // why not, when refused
    std::string url;     // the URL as the transport will use it (normalised)
    std::string scheme;  // "https", "http" or "file"
    std::string host;    // empty for file://
};

WebRequestUrlCheck CheckWebRequestUrl(const std::string& url);

// True for localhost, 127.0.0.0/8 and ::1 (brackets allowed), as a URL names the host.
bool IsLoopbackHost(const std::string& host);

// For a URL that came from outside (a server's reply): on top of the rules above, only
// http(s) — never file:// — and only to one of `allowedHosts` (case-insensitive). An
// empty list allows no host. `check` is what CheckWebRequestUrl said of the URL.
WebRequestUrlCheck CheckRemoteSourcedUrl(WebRequestUrlCheck check,
                                         const std::vector<std::string>& allowedHosts);

}  // namespace Engine
