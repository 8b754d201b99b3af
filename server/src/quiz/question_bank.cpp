/*
 * Builds an in-memory list of questions from JSON and decides which of them a player meets at a
 * given count. Load parses the file and passes it to FromJson, which has ReadQuestion check one
 * row at a time; the first fault ends the load with an exception. After that a lookup splits the
 * player's running number into a pass and a place, and OrderOf supplies that pass's order from a
 * fixed number of cache slots, each under its own mutex.
 */
#include "server/src/quiz/question_bank.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>

namespace QuizServer {

namespace {

std::string Text(const nlohmann::json& row, const char* key) {
    if (!row.contains(key) || !row[key].is_string()) {
        throw std::runtime_error(std::string("field ") + key + " must be a string");
    }
    return row[key].get<std::string>();
}

Question ReadQuestion(const nlohmann::json& row, const std::filesystem::path& clipDir) {
    Question q;
    if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer()) {
        throw std::runtime_error("a question needs an integer id");
    }
    // Read before the try block because the handler below puts the id in front of every message.
    q.id = row["id"].get<int>();
    try {
        q.clip = Text(row, "clip");
        q.question = Text(row, "question");
        q.point = Text(row, "point");
        q.rightAnswer = Text(row, "right_answer");
        if (!row.contains("error_answers") || !row["error_answers"].is_array()) {
            throw std::runtime_error("error_answers must be a list");
        }
        for (const auto& answer : row["error_answers"]) {
            if (!answer.is_string()) {
                throw std::runtime_error("error_answers must hold strings");
            }
            q.errorAnswers.push_back(answer.get<std::string>());
        }
        if (q.question.empty() || q.rightAnswer.empty()) {
            throw std::runtime_error("question and right_answer must not be empty");
        }
        if (q.errorAnswers.size() != 1 && q.errorAnswers.size() != 3) {
            throw std::runtime_error("a question has two or four answers");
        }
        // A duplicate shrinks the set: three wrong answers plus the right one must leave 4
        // entries, so a wrong answer equal to the right one leaves 3 and is refused.
        std::set<std::string> answers(q.errorAnswers.begin(), q.errorAnswers.end());
        answers.insert(q.rightAnswer);
        if (answers.size() != q.errorAnswers.size() + 1 || answers.count("") != 0) {
            throw std::runtime_error("answers must be distinct and not empty");
        }
        if (!q.point.empty() && q.question.find(q.point) == std::string::npos) {
            throw std::runtime_error("point must occur in the question text");
        }
        // The clip has to be a bare file name directly in clipDir. An empty name is refused too,
        // as the path is then the directory itself.
        if (q.clip.find('/') != std::string::npos || q.clip.find("..") != std::string::npos ||
            !std::filesystem::is_regular_file(clipDir / q.clip)) {
            throw std::runtime_error("clip " + q.clip + " not found in " + clipDir.string());
        }
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("question " + std::to_string(q.id) + ": " + e.what());
    }
    return q;
}

}  // namespace

QuestionBank QuestionBank::FromJson(const nlohmann::json& json, const std::filesystem::path& clipDir) {
    // The lookups rely on a bank that is not empty: IndexForPlayer divides by its size, and
    // Shuffle starts at size - 1, which would wrap around at zero.
    if (!json.is_object() || !json.contains("questions") || !json["questions"].is_array() ||
        json["questions"].empty()) {
        throw std::runtime_error("expected {\"questions\": [question, ...]} with at least one question");
    }
    QuestionBank bank;
    std::set<int> ids;
    for (const auto& row : json["questions"]) {
        Question q = ReadQuestion(row, clipDir);
        if (!ids.insert(q.id).second) {
            throw std::runtime_error("question id " + std::to_string(q.id) + " is used twice");
        }
        bank.m_questions.push_back(std::move(q));
    }
    return bank;
}

QuestionBank QuestionBank::Load(const std::filesystem::path& file, const std::filesystem::path& clipDir) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    try {
        return FromJson(nlohmann::json::parse(in), clipDir);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

QuestionBank::Order QuestionBank::Shuffle(std::int64_t player, std::int64_t pass) const {
    // A shuffle seeded by player and pass: stable across restarts, different per player.
    Order order(m_questions.size());
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    // The standard fixes the output of mt19937_64, and the plain modulo below avoids library
    // distributions, whose results may differ between implementations. Changing the seed, the
    // modulo or the number of questions gives players in the middle of a pass another order.
    std::mt19937_64 rng(static_cast<std::uint64_t>(player) * 0x9e3779b97f4a7c15ULL ^
                        static_cast<std::uint64_t>(pass) * 0xc2b2ae3d27d4eb4fULL);
    // Swaps each place, from the last down, with one at or before it. With 4 questions i runs 3,
    // 2, 1 and picks from 0..3, 0..2 and 0..1.
    for (std::size_t i = order.size() - 1; i > 0; --i) {
        std::swap(order[i], order[static_cast<std::size_t>(rng() % (i + 1))]);
    }
    return order;
}

std::shared_ptr<const QuestionBank::Order> QuestionBank::OrderOf(std::int64_t player,
                                                                 std::int64_t pass) const {
    const std::uint64_t hash =
        static_cast<std::uint64_t>(player) * 0x9e3779b97f4a7c15ULL + static_cast<std::uint64_t>(pass);
    // The modulo by 1024 looks at the low ten bits only, so the upper half of the hash is folded
    // in first.
    OrderCache::Slot& slot = m_orders->slots[(hash ^ (hash >> 32)) % m_orders->slots.size()];
    {
        std::lock_guard lock(slot.mutex);
        // Different players or passes can share a slot, so the full key is compared; a slot not
        // filled yet has a null order.
        if (slot.order && slot.player == player && slot.pass == pass) {
            return slot.order;
        }
    }
    // The shuffle runs without the lock, so a slow one does not hold up others on this slot. Two
    // threads may both compute the same order, which gives equal results.
    auto order = std::make_shared<const Order>(Shuffle(player, pass));
    std::lock_guard lock(slot.mutex);
    slot.player = player;
    slot.pass = pass;
    slot.order = order;
    // The shared pointer keeps the order alive for the caller even if another player takes over
    // the slot meanwhile.
    return order;
}

std::size_t QuestionBank::IndexForPlayer(std::int64_t player, std::int64_t number) const {
    const auto size = static_cast<std::int64_t>(m_questions.size());
    // With 10 questions, number 23 is place 3 of pass 2. The number must not be negative, as the
    // remainder would then be no valid index.
    return (*OrderOf(player, number / size))[static_cast<std::size_t>(number % size)];
}

const Question& QuestionBank::ForPlayer(std::int64_t player, std::int64_t number) const {
    return m_questions[IndexForPlayer(player, number)];
}

}  // namespace QuizServer
