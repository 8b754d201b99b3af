#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// Bytes that are not a whole, well-formed asset bundle (docs/asset-format.md, "Asset
// bundles"): the message says what is wrong.
class AssetBundleFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One asset to pack: its name inside the bundle ("Icons/star.png", the extension picks
// the loader) and its file bytes.
struct AssetBundleEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Where one packed asset lies in the bundle's bytes.
struct AssetBundleIndexEntry {
    std::string name;
    size_t offset = 0;
    size_t size = 0;
};

// Packs assets into the bundle file layout. An empty name, a name with a NUL, or a name
// given twice throws std::invalid_argument.
std::vector<uint8_t> EncodeAssetBundle(const std::vector<AssetBundleEntry>& entries);

// Reads the index of bundle bytes, in file order, checking every length against the
// bytes there are; throws AssetBundleFormatError for anything else than a whole bundle
// (wrong magic or version, a cut-off file, trailing bytes, a bad or repeated name).
std::vector<AssetBundleIndexEntry> ReadAssetBundleIndex(std::span<const uint8_t> bytes);

}  // namespace Engine
