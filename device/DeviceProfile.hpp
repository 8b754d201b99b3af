#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/AdTypes.hpp"

namespace DeviceHost {

// A device.json that cannot be read or does not fit; the message names the file
// and the key.
class DeviceProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RewardTiming { BeforeClose, AfterClose, Never };

// How one kind of ad (or one placement) behaves. Seconds are host seconds, before
// the host's time scale.
struct AdTiming {
    double loadDelay = 1.0;
    double fillRate = 1.0;  // chance that a load (or a banner show) finds an ad
    int errorCode = 3;      // reported when no ad is found
    std::string errorMessage = "no fill";
    double showDelay = 0.2;   // from the show call to opened/shown
    double duration = 15.0;   // full-screen ads: from shown to playended
    double closeDelay = 1.0;  // headless: from playended to the player's close
    RewardTiming reward = RewardTiming::BeforeClose;
    double rewardDelay = 0.5;  // reward "after_close": from closed to rewarded
    std::string title;         // what an ad overlay shows
};

struct AdsProfile {
    double initDelay = 0.5;  // the SDK reports initialised this long after install
    uint32_t seed = 0;       // fill-rate dice; 0 = a different seed each run
    std::map<AdKind, AdTiming> kinds;
    std::map<std::string, nlohmann::ordered_json> placements;  // validated partial overrides

    // The timing of a placement: its kind's, with the placement's overrides.
    AdTiming For(AdKind kind, const std::string& placement) const;
};

enum class AuthOutcome { Success, Refuse, Error, Silent };

struct WeChatProfile {
    AuthOutcome outcome = AuthOutcome::Success;
    std::string openid;  // letters, digits and "_" ("-" separates the parts of a code)
    double delay = 1.0;
    std::string errorMessage = "用户取消了授权";
    int errorStatus = 102;
    std::string report = "authWeChatResult";  // or "authResult"
};

struct FacebookProfile {
    AuthOutcome outcome = AuthOutcome::Success;
    double delay = 1.0;
    std::string uid = "10000000001";
    std::string name = "Test Player";
    std::string email = "player@example.com";
    std::string picUrl;
    std::string errorMessage = "login cancelled";
};

struct PushMessage {
    double delay = 0;
    std::string title;
    std::string content;
};

// The device the host plays: ids, channel, remote configuration, ads, authorisation.
// Read from device.json in the data directory; every key is optional (see
// docs/device-host.md).
struct DeviceProfile {
    std::string androidId;
    std::string deviceId;
    std::string channel = "official";
    std::string countryCode = "CN";
    std::string systemVersion = "13";
    std::string appVersion = "1.0.1";
    std::string deepLinkUrlScheme;
    int payPlatform = 2;
    bool alipayInstalled = false;
    bool wechatInstalled = true;
    std::string userGroup = "default";
    std::map<std::string, std::string> remoteConfig;
    std::map<std::string, std::string> variables;
    std::map<std::string, std::string> environment;
    std::vector<PushMessage> pushMessages;
    AdsProfile ads;
    double authDelay = 1.0;  // Alipay and unknown authorisation types
    WeChatProfile wechat;
    FacebookProfile facebook;
    int offerwallCredit = 10;

    static constexpr const char* kFileName = "device.json";

    // Defaults with freshly made ids (android id, device id, WeChat openid).
    static DeviceProfile Defaults();
    // Reads <dataDir>/device.json over the defaults. When the file is absent and
    // writeDefaults is set, the defaults are written there so that the ids stay the
    // same on the next start. Throws DeviceProfileError.
    static DeviceProfile Load(const std::filesystem::path& dataDir, bool writeDefaults);
    // Reads a profile from JSON text; `source` names it in errors.
    static DeviceProfile Parse(const std::string& text, const std::string& source);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace DeviceHost
