/*
 * Loads the game configuration once, when the endpoints are registered, and answers requests from
 * that copy. The loader checks each entry it uses and throws with the file name on the first
 * problem, so registration fails before the endpoint exists. A changed file therefore takes effect
 * only when registration runs again.
 */
#include "server/src/config/game_config_family.h"

#include <fstream>
#include <stdexcept>

namespace QuizServer {

namespace {

// Reads the file into the GameConfigResponse record, in its field order, so that a
// misspelt or mistyped entry stops the server instead of reaching the client.
nlohmann::ordered_json LoadGameConfig(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // turns into an error naming the file.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw std::runtime_error(file.string() + ": not a JSON object");
    }
    // The explicit return type makes this return a reference into json instead of a copy, so the
    // result must not outlive json. The contains test has to come first, because operator[] on a
    // const object requires the key to exist.
    auto section = [&](const char* name) -> const nlohmann::json& {
        if (!json.contains(name) || !json[name].is_object()) {
            throw std::runtime_error(file.string() + ": missing object " + name);
        }
        return json[name];
    };
    auto text = [&](const nlohmann::json& s, const char* key) {
        if (!s.contains(key) || !s[key].is_string()) {
            throw std::runtime_error(file.string() + ": " + key + " must be a string");
        }
        return s[key].get<std::string>();
    };
    // The type test accepts whole numbers only: 30 passes, while 30.0 and "30" are refused.
    auto number = [&](const nlohmann::json& s, const char* key) {
        if (!s.contains(key) || !s[key].is_number_integer() || s[key].get<std::int64_t>() < 0) {
            throw std::runtime_error(file.string() + ": " + key + " must be a non-negative integer");
        }
        return s[key].get<int>();
    };
    const auto& withdraw = section("withdraw_config");
    const auto& ads = section("ad_config");
    // Entries of the file that are not named below are left out of the reply, and the ordered type
    // keeps the order in which they are written here.
    nlohmann::ordered_json reply;
    reply["withdraw_config"] = {{"description_limit_text", text(withdraw, "description_limit_text")},
                                {"dialog_limit_text", text(withdraw, "dialog_limit_text")}};
    reply["ad_config"] = {{"public_time", number(ads, "public_time")},
                          {"inter_time", number(ads, "inter_time")},
                          {"inter_start_level", number(ads, "inter_start_level")},
                          {"banner_refresh_time", number(ads, "banner_refresh_time")},
                          {"banner_start_level", number(ads, "banner_start_level")}};
    return reply;
}

class GameConfigFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "config"; }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        m_config = LoadGameConfig(services.resourceDir / "game_config.json");
        // The handler captures this and reads m_config, so the family object must live as long as
        // the registered endpoint.
        endpoints.Add("/v1/config", Access::Session,
                      [this](const RequestContext&) { return Reply::Ok(m_config); });
    }

private:
    nlohmann::ordered_json m_config;
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeGameConfigFamily() {
    return std::make_unique<GameConfigFamily>();
}

}  // namespace QuizServer
