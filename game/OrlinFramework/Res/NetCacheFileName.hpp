#pragma once

#include <string>
#include <string_view>

namespace OrlinFramework::Res {

// The name a downloaded resource is kept under in the network cache: the lower-case hex
// MD5 of the URL's UTF-8 bytes (32 characters), then "." and the URL's text after its
// last "." when that text is a plain extension: 1 to 16 ASCII letters and digits
// ("https://cdn/a/c.png" -> "<md5>.png"). Anything else after the last "." (a query, a
// path, escapes: "x.png?v=2", "a.b/../c") is left out and the name is the hash alone, as
// for a URL without ".". So a name is only ever [0-9a-f]{32} with an optional
// alphanumeric extension: no URL can make it leave the cache folder or hit a name the
// file system refuses.
std::string NetCacheFileName(std::string_view url);

// A file:// URL for an absolute path, every byte outside [A-Za-z0-9-._~/] written as %XX,
// so that a data folder with spaces, "#" or "?" in its path still reads as that path.
std::string FileUrlOfPath(std::string_view absolutePath);

}  // namespace OrlinFramework::Res
