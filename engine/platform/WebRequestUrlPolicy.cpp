/*
 * Decides whether a URL may be opened, by letting libcurl split it and then judging scheme and
 * host. CheckWebRequestUrl applies the general rules and fills in the parts; CheckRemoteSourcedUrl
 * takes that answer and can only narrow it. A check starts out refused, so each early return is a
 * refusal unless allowed was set just before.
 */
#include "engine/platform/WebRequestUrlPolicy.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <strings.h>

#include <algorithm>
#include <memory>

namespace Engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
    void operator()(char* s) const { curl_free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// Null when the URL lacks the part, as with the host of a file URL. The string is allocated by
// libcurl and must go back through curl_free, which the returned pointer does.
CurlString GetPart(CURLU* u, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(u, part, &value, 0) != CURLUE_OK) {
        return nullptr;
    }
    return CurlString(value);
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    if (strcasecmp(host.c_str(), "localhost") == 0) {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    std::string bare = host;
    // A URL writes IPv6 hosts in brackets, which inet_pton does not take: "[::1]" becomes "::1".
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') {
        bare = bare.substr(1, bare.size() - 2);
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, bare.c_str(), &v6) == 1) {
        return IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

WebRequestUrlCheck CheckWebRequestUrl(const std::string& url) {
    WebRequestUrlCheck check;
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) {
        check.error = "Out of memory while parsing the URL";
        return check;
    }
    // The same parser the transfer uses, so that the host we judge is the host it dials.
    const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    if (rc != CURLUE_OK) {
        check.error = std::string("Invalid URL: ") + curl_url_strerror(rc);
        return check;
    }
    CurlString scheme = GetPart(parsed.get(), CURLUPART_SCHEME);
    CurlString normalised = GetPart(parsed.get(), CURLUPART_URL);
    if (!scheme || !normalised) {
        check.error = "Invalid URL";
        return check;
    }
    check.scheme = scheme.get();
    check.url = normalised.get();
    if (CurlString host = GetPart(parsed.get(), CURLUPART_HOST)) {
        check.host = host.get();
    }
    if (check.scheme == "https" || check.scheme == "file") {
        check.allowed = true;
        return check;
    }
    // Reached by schemes libcurl can parse but this policy does not serve, such as ftp.
    if (check.scheme != "http") {
        check.error = "Unsupported URL scheme: " + check.scheme;
        return check;
    }
    CurlString host = GetPart(parsed.get(), CURLUPART_HOST);
    if (host && IsLoopbackHost(host.get())) {
        check.allowed = true;
        return check;
    }
    check.error =
        "Insecure connection refused: plain http:// is only allowed to loopback hosts, use https://";
    return check;
}

// A refusal passes through with its first reason intact. Plain http to a loopback host passed the
// general rules, yet it still needs that host on the list.
WebRequestUrlCheck CheckRemoteSourcedUrl(WebRequestUrlCheck check,
                                         const std::vector<std::string>& allowedHosts) {
    if (!check.allowed) {
        return check;
    }
    if (check.scheme != "https" && check.scheme != "http") {
        check.allowed = false;
        check.error = "A URL from the server must be http(s), not " + check.scheme + "://";
        return check;
    }
    // The whole host name must match, so listing "example.com" does not admit "cdn.example.com".
    const bool listed = std::any_of(
        allowedHosts.begin(), allowedHosts.end(),
        [&](const std::string& allowed) { return strcasecmp(allowed.c_str(), check.host.c_str()) == 0; });
    if (!listed) {
        check.allowed = false;
        check.error = "A URL from the server names a host that is not allowed: " + check.host;
    }
    return check;
}

}  // namespace Engine
