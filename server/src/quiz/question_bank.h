#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace QuizServer {

struct Question {
    int id = 0;
    std::string clip;  // file name under static/clips/
    std::string question;
    std::string point;  // key word inside the question text, may be empty
    std::string rightAnswer;
    std::vector<std::string> errorAnswers;  // one or three
};

// The question bank (server/data/questions.json). Each player walks through the whole
// bank in an order of their own; every pass through it is shuffled anew.
class QuestionBank {
public:
    // Checks every question (one or three distinct wrong answers, the key word inside the
    // text, the clip file present under clipDir) and throws std::runtime_error naming the
    // first fault.
    static QuestionBank Load(const std::filesystem::path& file, const std::filesystem::path& clipDir);
    static QuestionBank FromJson(const nlohmann::json& json, const std::filesystem::path& clipDir);

    // The question a player sees as their n-th (0-based) question, and its place in the
    // bank. Thread-safe.
    const Question& ForPlayer(std::int64_t player, std::int64_t number) const;
    std::size_t IndexForPlayer(std::int64_t player, std::int64_t number) const;
    const Question& At(std::size_t index) const { return m_questions.at(index); }
    std::size_t Size() const { return m_questions.size(); }

private:
    using Order = std::vector<std::uint32_t>;
    // The shuffle of a pass is fixed by player and pass; the recent ones are kept, so that a
    // player's requests (two questions each) do not shuffle the bank again every time.
    struct OrderCache {
        struct Slot {
            std::mutex mutex;
            std::int64_t player = 0;
            std::int64_t pass = -1;
            std::shared_ptr<const Order> order;
        };
        std::array<Slot, 1024> slots;
    };
    std::shared_ptr<const Order> OrderOf(std::int64_t player, std::int64_t pass) const;
    Order Shuffle(std::int64_t player, std::int64_t pass) const;

    std::vector<Question> m_questions;
    std::unique_ptr<OrderCache> m_orders = std::make_unique<OrderCache>();
};

}  // namespace QuizServer
