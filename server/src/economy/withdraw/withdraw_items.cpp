/*
 * Reads the withdraw items from JSON and answers lookups on them. Load opens and parses the file
 * and passes the result to FromJson, which checks row by row and then checks the ladders as a
 * whole, since a gap in the steps shows only once the last row is in. A single bad row rejects the
 * entire table with an exception, so the lookups can rely on unique skus and gapless ladders.
 */
#include "server/src/economy/withdraw/withdraw_items.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace QuizServer {
namespace {

constexpr int kLastRowKind = 5;
constexpr std::size_t kMaxDescribeBytes = 512;

// The row number counts from 0, so the third item is reported as "withdraw_items[2]".
[[noreturn]] void Fail(std::size_t row, const std::string& problem) {
    throw std::runtime_error("withdraw_items[" + std::to_string(row) + "]: " + problem);
}

// An optional field that is absent counts as 0, which for the two minimums means no requirement.
int IntField(const nlohmann::json& row, std::size_t index, const char* name, bool required) {
    const auto it = row.find(name);
    if (it == row.end()) {
        if (required) {
            Fail(index, std::string("no ") + name);
        }
        return 0;
    }
    // The type test comes first so that the comparisons see only integers; 5.0 is refused as well.
    // The upper bound makes the later conversion to int fit.
    if (!it->is_number_integer() || *it < 0 || *it > 100000000) {
        Fail(index, std::string(name) + " must be a whole number from 0 to 100000000");
    }
    return it->get<int>();
}

// Only an absent key means a regular item. A null, a number or an unknown text is refused rather
// than taken as None.
WithdrawLadder LadderOf(const nlohmann::json& row, std::size_t index) {
    const auto it = row.find("ladder");
    if (it == row.end()) {
        return WithdrawLadder::None;
    }
    if (it->is_string()) {
        if (*it == "new_user") {
            return WithdrawLadder::NewUser;
        }
        if (*it == "clock_in") {
            return WithdrawLadder::ClockIn;
        }
    }
    Fail(index, "ladder must be \"new_user\" or \"clock_in\" (or absent for a regular item)");
}

}  // namespace

WithdrawItemTable WithdrawItemTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // Parse errors and failed checks both pass through here, so the file name is put in front of
    // either message.
    try {
        return FromJson(nlohmann::json::parse(in));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

WithdrawItemTable WithdrawItemTable::FromJson(const nlohmann::json& json) {
    // A document that is not an object yields end(), which the next test treats like a missing
    // key.
    const auto list = json.is_object() ? json.find("withdraw_items") : json.end();
    if (list == json.end() || !list->is_array() || list->empty()) {
        throw std::runtime_error("withdraw_items must be a list of at least one item");
    }
    WithdrawItemTable table;
    std::set<int> skus;
    // Steps seen so far, by ladder. Regular items are collected under None, but that entry is
    // skipped in the checks.
    std::map<WithdrawLadder, std::set<int>> steps;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& row = (*list)[i];
        if (!row.is_object()) {
            Fail(i, "an item is an object");
        }
        WithdrawItemKind item;
        item.sku_id = IntField(row, i, "sku_id", true);
        item.type = IntField(row, i, "type", true);
        item.price = IntField(row, i, "price", true);
        item.ladder = LadderOf(row, i);
        item.ladder_step = IntField(row, i, "ladder_step", false);
        item.min_right_answers = IntField(row, i, "min_right_answers", false);
        item.min_clock_in_days = IntField(row, i, "min_clock_in_days", false);
        const auto describe = row.find("describe");
        if (describe == row.end() || !describe->is_string() ||
            describe->get_ref<const std::string&>().size() > kMaxDescribeBytes) {
            Fail(i, "describe must be a text of at most 512 bytes");
        }
        item.describe = describe->get<std::string>();
        // IntField has already ruled out negative numbers, so comparing with 0 is enough for
        // "positive". insert reports false in `second` for a sku seen before.
        if (item.sku_id == 0 || !skus.insert(item.sku_id).second) {
            Fail(i, "sku_id must be positive and unique");
        }
        if (item.type > kLastRowKind) {
            Fail(i, "type must be 0..5");
        }
        if (item.price == 0) {
            Fail(i, "price must be positive");
        }
        if (item.ladder == WithdrawLadder::None && item.ladder_step != 0) {
            Fail(i, "a regular item has no ladder_step");
        }
        // The insert runs for regular items too. They all have step 0, so their repeats are let
        // through by the second condition.
        if (!steps[item.ladder].insert(item.ladder_step).second && item.ladder != WithdrawLadder::None) {
            Fail(i, "ladder_step repeats a step of its ladder");
        }
        table.m_items.push_back(std::move(item));
    }
    for (const auto& [ladder, numbers] : steps) {
        // Distinct numbers from 0 up have no gap exactly when the largest is their count minus
        // one: {0, 1, 2} passes with 2 == 2, {0, 2} fails with 2 != 1. The order of the rows in
        // the file does not matter.
        if (ladder != WithdrawLadder::None && *numbers.rbegin() != static_cast<int>(numbers.size()) - 1) {
            throw std::runtime_error(
                "withdraw_items: the steps of a ladder must be 0, 1, 2... without a gap");
        }
    }
    return table;
}

// The pointer leads into m_items, so it must not be used after the table is gone.
const WithdrawItemKind* WithdrawItemTable::Find(int skuId) const {
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [skuId](const WithdrawItemKind& item) { return item.sku_id == skuId; });
    return it == m_items.end() ? nullptr : &*it;
}

const WithdrawItemKind* WithdrawItemTable::PreviousStep(const WithdrawItemKind& item) const {
    if (item.ladder == WithdrawLadder::None || item.ladder_step == 0) {
        return nullptr;
    }
    // Steps are matched by number, not by position in the list, so a ladder's items may stand in
    // any order.
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&item](const WithdrawItemKind& other) {
        return other.ladder == item.ladder && other.ladder_step == item.ladder_step - 1;
    });
    return it == m_items.end() ? nullptr : &*it;
}

}  // namespace QuizServer
