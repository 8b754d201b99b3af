/*
 * Reads the label file under the main asset root into a map from label to full addresses. The file
 * is parsed as JSON with comments allowed, and its shape is checked level by level, so the first
 * wrong value stops the read with an error that names the label where it can.
 */
#include "engine/assets/LabelCatalogue.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFiles.hpp"
#include "engine/assets/AssetFormatError.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/json/BoundedJson.hpp"

namespace Engine {

std::map<std::string, std::vector<std::string>> ReadLabelCatalogue() {
    // Only the main root is consulted, fallback roots are not.
    const std::filesystem::path file = AssetPaths::Root() / AssetPaths::kLabelsFile;
    const std::string name(AssetPaths::kLabelsFile);
    std::map<std::string, std::vector<std::string>> labels;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return labels;
    }
    const auto bytes = ReadFileBytes(file);
    if (!bytes) {
        throw AssetFormatError(name, "", "cannot be read");
    }
    const std::string text(bytes->begin(), bytes->end());
    nlohmann::ordered_json json;
    try {
        json = Engine::ParseJson<nlohmann::ordered_json>(text, true);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        throw AssetFormatError(name, "", std::string("not valid JSON: ") + e.what());
    }
    const auto section = json.find("labels");
    // find gives end() on anything but an object, so it can run before the type test.
    if (!json.is_object() || section == json.end() || !section->is_object()) {
        throw AssetFormatError(name, "", "expected {\"labels\": {\"label\": [addresses]}}");
    }
    for (const auto& [label, addresses] : section->items()) {
        if (!addresses.is_array()) {
            throw AssetFormatError(name, label, "a label lists addresses");
        }
        // Creates the entry even when the list is empty, so "a": [] is a known label with no
        // addresses.
        auto& list = labels[label];
        for (const auto& address : addresses) {
            if (!address.is_string()) {
                throw AssetFormatError(name, label, "an address must be a string, got " + address.dump());
            }
            list.push_back(AssetPaths::FullAddress(address.get<std::string>()));
        }
    }
    return labels;
}

}  // namespace Engine
