#pragma once

#include <string>

namespace Engine {

// A text file loaded as an asset (.json, .txt, .csv, .bytes): its bytes as they are.
struct TextAsset {
    std::string name;  // the file name without extension
    std::string text;
};

}  // namespace Engine
