#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/crypto/md5.h"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/Utility.hpp"
#include "game/Ostra/WebForm.hpp"

namespace Movie::Server {
namespace {

// A property value as form text: a string as it is, anything else as its JSON.
std::string ValueText(const ServerManager::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

Ostra::WebForm ServerManager::CreateForm(const Json& parameters, const std::string& secretToken) {
    Ostra::WebForm form;
    for (const auto& [name, value] : parameters.items()) {
        form.AddField(name, ValueText(value));
    }
    form.AddField("digest", secretToken);
    return form;
}

std::string ServerManager::CreateToken(const Json& para) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [name, value] : para.items()) {
        entries.emplace_back(name, ValueText(value));
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& entry : entries) {
        text += entry.second;
    }
    text += Settings().form_signing_salt;
    return GetMd5Hash(text);
}

std::string ServerManager::GetMd5Hash(std::string_view input) {
    return Engine::Crypto::Md5Hex(input);
}

std::string ServerManager::DncodeServerResponse(std::string_view text) {
    const std::string reversed(text.rbegin(), text.rend());
    return OrlinFramework::Utility::Base64Dncode(reversed);
}

}  // namespace Movie::Server
