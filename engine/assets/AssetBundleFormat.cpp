/*
 * Writes and reads the bundle layout: a header of magic, version and entry count, then for each
 * entry its name length, name, data size and data. EncodeAssetBundle builds it in memory, and
 * ReadAssetBundleIndex walks it with Reader and returns positions rather than data. Both apply the
 * same name rules, so a bundle whose names the writer accepts is not refused for them by the
 * reader. Integers are stored low byte first, whatever the machine's own order.
 */
#include "engine/assets/AssetBundleFormat.hpp"

#include <set>
#include <string_view>

namespace Engine {
namespace {

constexpr std::string_view kMagic = "MQBUNDLE";
constexpr uint32_t kVersion = 1;

// Emits the lowest byte first: 258 in 4 bytes becomes 2, 1, 0, 0.
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

bool IsValidName(std::string_view name) {
    return !name.empty() && name.find('\0') == std::string_view::npos;
}

// Reads the layout front to back; every read is checked against what is left.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint64_t LittleEndian(int bytes, const char* what) {
        Require(static_cast<size_t>(bytes), what);
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            // Widened before the shift, because a byte promoted to int could not be moved by up to
            // 56 bits.
            value |= static_cast<uint64_t>(m_bytes[m_at + static_cast<size_t>(i)]) << (8 * i);
        }
        m_at += static_cast<size_t>(bytes);
        return value;
    }
    // Returns a view into the bundle's bytes, valid only as long as they are.
    std::string_view Text(uint64_t size, const char* what) {
        Require(size, what);
        std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_at),  // NOLINT: bytes as text
                              static_cast<size_t>(size));
        m_at += static_cast<size_t>(size);
        return text;
    }
    // Steps over data without touching it and returns where it began, which becomes the entry's
    // offset.
    size_t Skip(uint64_t size, const char* what) {
        Require(size, what);
        const size_t start = m_at;
        m_at += static_cast<size_t>(size);
        return start;
    }
    size_t Left() const { return m_bytes.size() - m_at; }

private:
    void Require(uint64_t size, const char* what) const {
        // Compares with what is left instead of adding to m_at, so a huge 64-bit size cannot wrap
        // around and pass. As m_at moves only after this check, Left cannot go below zero.
        if (size > Left()) {
            throw AssetBundleFormatError(std::string("the bundle is cut off in ") + what);
        }
    }
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

}  // namespace

// Throws std::invalid_argument on a bad or repeated name. One entry "a.txt" with 3 bytes gives 16
// bytes of header, 4 + 5 for the name, 8 for the size and 3 of data: 36 in all, with the data at
// offset 33.
std::vector<uint8_t> EncodeAssetBundle(const std::vector<AssetBundleEntry>& entries) {
    // Holds views of the names in entries, which stay unchanged during the loop.
    std::set<std::string_view> names;
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    PutLittleEndian(out, kVersion, 4);
    PutLittleEndian(out, entries.size(), 4);
    for (const AssetBundleEntry& entry : entries) {
        if (!IsValidName(entry.name) || !names.insert(entry.name).second) {
            throw std::invalid_argument("asset bundle entry name is empty, has a NUL or repeats: '" +
                                        entry.name + "'");
        }
        PutLittleEndian(out, entry.name.size(), 4);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        PutLittleEndian(out, entry.bytes.size(), 8);
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    }
    return out;
}

std::vector<AssetBundleIndexEntry> ReadAssetBundleIndex(std::span<const uint8_t> bytes) {
    Reader reader(bytes);
    // The length is tested first so that input shorter than the magic is reported as not being a
    // bundle, rather than as cut off.
    if (reader.Left() < kMagic.size() || reader.Text(kMagic.size(), "the header") != kMagic) {
        throw AssetBundleFormatError("not an asset bundle (no MQBUNDLE header)");
    }
    const uint64_t version = reader.LittleEndian(4, "the header");
    if (version != kVersion) {
        throw AssetBundleFormatError("unsupported asset bundle version " + std::to_string(version));
    }
    const uint64_t count = reader.LittleEndian(4, "the header");
    std::vector<AssetBundleIndexEntry> index;
    std::set<std::string_view> names;
    // The count is not used to reserve memory; if it is larger than the real number of entries,
    // the next read past the end throws.
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t nameSize = reader.LittleEndian(4, "an entry name");
        const std::string_view name = reader.Text(nameSize, "an entry name");
        if (!IsValidName(name) || !names.insert(name).second) {
            throw AssetBundleFormatError("asset bundle entry " + std::to_string(i) +
                                         " has an empty, NUL-holding or repeated name");
        }
        const uint64_t size = reader.LittleEndian(8, "an entry size");
        const size_t offset = reader.Skip(size, "the bytes of an entry");
        index.push_back({std::string(name), offset, static_cast<size_t>(size)});
    }
    // Every byte has to belong to the header or an entry, so a count that is too small is also
    // caught.
    if (reader.Left() != 0) {
        throw AssetBundleFormatError("the asset bundle has " + std::to_string(reader.Left()) +
                                     " bytes after its last entry");
    }
    return index;
}

}  // namespace Engine
