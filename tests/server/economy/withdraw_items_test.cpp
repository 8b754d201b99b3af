/*
 * Tests of how the table of withdrawable items is read from JSON and checked. One test loads a
 * good table and follows its lookups by sku_id and from one ladder step back to the one before;
 * the other feeds in broken tables and looks for the part of the error text that tells an editor
 * of the table what is wrong. No server is started.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "server/src/economy/withdraw/withdraw_items.h"

namespace {

using QuizServer::WithdrawItemTable;
using QuizServer::WithdrawLadder;

// A table of the given rows (each a JSON object text).
nlohmann::json Table(const std::string& rows) {
    // Empty rows give an empty list, which the first refusal case relies on.
    return nlohmann::json::parse(R"({"withdraw_items": [)" + rows + "]}");
}

TEST(WithdrawItemTable, ReadsItemsInOrderWithTheirLaddersAndRequirements) {
    const WithdrawItemTable table = WithdrawItemTable::FromJson(Table(
        R"({"sku_id": 4, "type": 1, "price": 30, "describe": "a", "ladder": "new_user", "ladder_step": 0},
           {"sku_id": 2, "type": 1, "price": 50, "describe": "b", "ladder": "new_user", "ladder_step": 1,
            "min_right_answers": 14},
           {"sku_id": 9, "type": 0, "price": 5000, "describe": "c", "min_right_answers": 200})"));
    ASSERT_EQ(table.Items().size(), 3u);
    // The items keep the order of the JSON, here 4, 2, 9, and are not sorted by sku_id.
    EXPECT_EQ(table.Items()[0].sku_id, 4);
    const QuizServer::WithdrawItemKind* second = table.Find(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->min_right_answers, 14);
    // Compares addresses, so both calls must point at the same item inside the table. Step 1 leads
    // back to step 0; an item outside the ladders has no previous step.
    EXPECT_EQ(table.PreviousStep(*second), table.Find(4));
    EXPECT_EQ(table.Find(9)->ladder, WithdrawLadder::None);
    EXPECT_EQ(table.PreviousStep(*table.Find(9)), nullptr);
    EXPECT_EQ(table.Find(3), nullptr);
}

TEST(WithdrawItemTable, RefusesATableThatCannotBeServedAndSaysWhere) {
    struct Case {
        std::string rows;
        const char* mentions;
    };
    const std::string good = R"({"sku_id": 1, "type": 0, "price": 100, "describe": "x"})";
    // The number in brackets is the item's index from 0. Zero is a whole number but not positive,
    // while -5 already fails as a whole number. A ladder item without ladder_step counts as step
    // 0: two of them repeat a step, and a ladder holding only step 1 has a gap.
    const Case cases[] = {
        {"", "at least one item"},
        {R"({"type": 0, "price": 100, "describe": "x"})", "[0]: no sku_id"},
        {R"({"sku_id": 1, "type": 0, "price": 100})", "[0]: describe"},
        {R"({"sku_id": 1, "type": 6, "price": 100, "describe": "x"})", "type must be 0..5"},
        {R"({"sku_id": 1, "type": 0, "price": 0, "describe": "x"})", "price must be positive"},
        {R"({"sku_id": 1, "type": 0, "price": -5, "describe": "x"})", "price must be a whole number"},
        {R"({"sku_id": 1, "type": 0, "price": 1.5, "describe": "x"})", "price must be a whole number"},
        {R"({"sku_id": 0, "type": 0, "price": 100, "describe": "x"})", "sku_id must be positive"},
        {good + "," + good, "[1]: sku_id must be positive and unique"},
        {R"({"sku_id": 1, "type": 0, "price": 100, "describe": "x", "ladder": "daily"})", "ladder must be"},
        {R"({"sku_id": 1, "type": 0, "price": 100, "describe": "x", "ladder_step": 2})", "no ladder_step"},
        {R"({"sku_id": 1, "type": 2, "price": 100, "describe": "x", "ladder": "clock_in", "ladder_step": 1})",
         "without a gap"},
        {R"({"sku_id": 1, "type": 2, "price": 100, "describe": "x", "ladder": "clock_in"},
            {"sku_id": 2, "type": 2, "price": 200, "describe": "y", "ladder": "clock_in"})",
         "[1]: ladder_step repeats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Caught by hand because the message is checked as well as the type. ADD_FAILURE does not
        // throw, so an accepted table is recorded and the remaining cases still run.
        try {
            WithdrawItemTable::FromJson(Table(c.rows));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(WithdrawItemTable::FromJson(nlohmann::json::array()), std::runtime_error);
}

}  // namespace
