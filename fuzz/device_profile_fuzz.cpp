// The device host's profile reader: any text either reads into a profile or is refused
// with a DeviceProfileError; a profile that reads writes back into JSON that reads into
// the same profile.

#include <cstdint>
#include <string>

#include "device/DeviceProfile.hpp"
#include "fuzz/FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DeviceHost::DeviceProfile profile;
    try {
        profile = DeviceHost::DeviceProfile::Parse(text, "device.json");
    } catch (const DeviceHost::DeviceProfileError&) {
        return 0;
    }
    const nlohmann::ordered_json written = profile.ToJson();
    try {
        const DeviceHost::DeviceProfile again = DeviceHost::DeviceProfile::Parse(written.dump(), "written");
        FUZZ_CHECK(again.ToJson() == written, "a profile written and read again writes the same JSON");
    } catch (const DeviceHost::DeviceProfileError&) {
        FUZZ_CHECK(false, "a profile reads back what it wrote");
    }
    return 0;
}
