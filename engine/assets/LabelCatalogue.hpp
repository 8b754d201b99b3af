#pragma once

#include <map>
#include <string>
#include <vector>

namespace Engine {

// The labels of labels.json in the asset root: label -> full addresses, in file order.
// A missing file is an empty catalogue; a broken one throws AssetFormatError.
std::map<std::string, std::vector<std::string>> ReadLabelCatalogue();

}  // namespace Engine
