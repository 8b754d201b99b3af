#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/BoundedJson.hpp"
#include "game/Config/ConfigError.hpp"

// The shape of a shipped table file: one object whose field `config` lists the rows.
// Rows are read by field name; a field a row leaves out keeps its initial value.
template <class T>
struct ConfigClass {
    std::vector<T> config;

    // Throws ConfigError naming `table` for text that is not JSON, a missing `config`
    // list, or a row with a field of the wrong type.
    static ConfigClass Parse(std::string_view text, const std::string& table) {
        nlohmann::json root;
        try {
            root = Engine::ParseJson<nlohmann::json>(text);
        } catch (const nlohmann::json::exception& e) {
            throw ConfigError(table + " is not JSON: " + e.what());
        }
        if (!root.is_object() || !root.contains("config") || !root["config"].is_array()) {
            throw ConfigError(table + " must be an object with a list \"config\" of rows");
        }
        ConfigClass parsed;
        for (size_t i = 0; i < root["config"].size(); ++i) {
            try {
                parsed.config.push_back(root["config"][i].template get<T>());
            } catch (const nlohmann::json::exception& e) {
                throw ConfigError(table + ": row " + std::to_string(i + 1) + " is malformed: " + e.what());
            }
        }
        return parsed;
    }
};
