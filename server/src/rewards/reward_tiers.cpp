#include "server/src/rewards/reward_tiers.h"

#include <fstream>
#include <stdexcept>

namespace QuizServer {

namespace {

std::int64_t Truncate(float value) {
    return static_cast<std::int64_t>(value);
}

float ReadFloat(const nlohmann::json& row, const char* key) {
    if (!row.contains(key) || !row[key].is_number()) {
        throw std::runtime_error(std::string("tier field ") + key + " must be a number");
    }
    return row[key].get<float>();
}

int ReadInt(const nlohmann::json& row, const char* key) {
    if (!row.contains(key) || !row[key].is_number_integer()) {
        throw std::runtime_error(std::string("tier field ") + key + " must be an integer");
    }
    return row[key].get<int>();
}

}  // namespace

std::int64_t RewardTier::MaxCashBaseFen() const {
    return Truncate(pack_cash_max * 100.0f);
}
std::int64_t RewardTier::MaxCoinBase() const {
    return Truncate(pack_money_max);
}
std::int64_t RewardTier::MaxPassRewardFen() const {
    return Truncate(level_cash_percent_max * static_cast<float>(MaxCashBaseFen()));
}
std::int64_t RewardTier::MaxCardLoseCashFen() const {
    return Truncate(card_cash_percent_max * static_cast<float>(MaxCashBaseFen()));
}

RewardTiers RewardTiers::FromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("reward_config") || !json["reward_config"].is_array() ||
        json["reward_config"].empty()) {
        throw std::runtime_error("expected {\"reward_config\": [tier, ...]} with at least one tier");
    }
    RewardTiers tiers;
    int previousMax = 0;
    for (const auto& row : json["reward_config"]) {
        RewardTier t;
        t.level = ReadInt(row, "level");
        t.reward_max = ReadInt(row, "reward_max");
        t.pack_cash_min = ReadFloat(row, "pack_cash_min");
        t.pack_cash_max = ReadFloat(row, "pack_cash_max");
        t.pack_money_min = ReadFloat(row, "pack_money_min");
        t.pack_money_max = ReadFloat(row, "pack_money_max");
        t.level_cash_percent_min = ReadFloat(row, "level_cash_percent_min");
        t.level_cash_percent_max = ReadFloat(row, "level_cash_percent_max");
        t.card_cash_percent_min = ReadFloat(row, "card_cash_percent_min");
        t.card_cash_percent_max = ReadFloat(row, "card_cash_percent_max");
        t.card_money_percent_min = ReadFloat(row, "card_money_percent_min");
        t.card_money_percent_max = ReadFloat(row, "card_money_percent_max");
        if (t.reward_max <= previousMax) {
            throw std::runtime_error("tiers must have increasing reward_max");
        }
        const bool ordered = t.pack_cash_min <= t.pack_cash_max && t.pack_money_min <= t.pack_money_max &&
                             t.level_cash_percent_min <= t.level_cash_percent_max &&
                             t.card_cash_percent_min <= t.card_cash_percent_max &&
                             t.card_money_percent_min <= t.card_money_percent_max && t.pack_cash_min >= 0 &&
                             t.pack_money_min >= 0 && t.level_cash_percent_min >= 0 &&
                             t.card_cash_percent_min >= 0 && t.card_money_percent_min >= 0;
        if (!ordered) {
            throw std::runtime_error("tier " + std::to_string(t.level) +
                                     " has a range with min above max or below 0");
        }
        previousMax = t.reward_max;
        tiers.m_tiers.push_back(t);
    }
    return tiers;
}

RewardTiers RewardTiers::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    try {
        return FromJson(nlohmann::json::parse(in));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

const RewardTier& RewardTiers::ForCash(std::int64_t cashFen) const {
    for (const RewardTier& t : m_tiers) {
        if (static_cast<std::int64_t>(t.reward_max) * 100 > cashFen) {
            return t;
        }
    }
    return m_tiers.back();
}

nlohmann::ordered_json RewardTiers::ToReply() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RewardTier& t : m_tiers) {
        list.push_back({{"level", t.level},
                        {"reward_max", t.reward_max},
                        {"pack_cash_min", t.pack_cash_min},
                        {"pack_cash_max", t.pack_cash_max},
                        {"pack_money_min", t.pack_money_min},
                        {"pack_money_max", t.pack_money_max},
                        {"level_cash_percent_min", t.level_cash_percent_min},
                        {"level_cash_percent_max", t.level_cash_percent_max},
                        {"card_cash_percent_min", t.card_cash_percent_min},
                        {"card_cash_percent_max", t.card_cash_percent_max},
                        {"card_money_percent_min", t.card_money_percent_min},
                        {"card_money_percent_max", t.card_money_percent_max}});
    }
    return {{"reward_config", list}};
}

}  // namespace QuizServer
