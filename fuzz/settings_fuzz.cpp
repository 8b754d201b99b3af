// The deployment settings reader: any text either reads into settings that pass their own
// check, or is refused with a SettingsError whose message never quotes a secret.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/BoundedJson.hpp"
#include "engine/settings/DeploymentSettings.hpp"
#include "fuzz/FuzzCheck.hpp"

namespace {

// The secrets the text holds, long enough not to turn up in a message by chance.
void CheckNoSecretQuoted(std::string_view text, const std::string& message) {
    const nlohmann::json json = Engine::ParseJsonOrDiscard<nlohmann::json>(text);
    if (!json.is_object()) {
        return;
    }
    for (const char* key : {"envelope_signing_salt", "payload_key", "form_signing_salt"}) {
        const auto it = json.find(key);
        if (it != json.end() && it->is_string() && it->get_ref<const std::string&>().size() >= 12) {
            FUZZ_CHECK(message.find(it->get_ref<const std::string&>()) == std::string::npos,
                       "a settings error never quotes a secret");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Engine::DeploymentSettings settings = Engine::ParseDeploymentSettings(text, "fuzz.json");
        try {
            Engine::ValidateDeploymentSettings(settings, "fuzz.json");
        } catch (const Engine::SettingsError&) {
            FUZZ_CHECK(false, "settings that were read pass their check");
        }
        const std::string stage = settings.Stage();
        FUZZ_CHECK(stage.empty() || (stage.front() == '/' && stage.back() != '/'),
                   "the stage is empty or a path without a trailing slash");
    } catch (const Engine::SettingsError& e) {
        CheckNoSecretQuoted(text, e.what());
    }
    return 0;
}
