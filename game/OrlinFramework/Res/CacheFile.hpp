#pragma once

#include <string>
#include <vector>

#include "game/OrlinFramework/JsonRecord.hpp"

namespace OrlinFramework::Res {

// The network cache's catalogue (catlog.json): the names of the cached files, textures
// and bundles in one list, in the order they were saved. {"files": ["<md5>.png", ...]}
struct CacheFile {
    std::vector<std::string> files;
};
MQ_JSON_RECORD(CacheFile, files)

}  // namespace OrlinFramework::Res
