#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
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

    // The question a player sees as their n-th (0-based) question.
    const Question& ForPlayer(std::int64_t player, std::int64_t number) const;
    std::size_t Size() const { return m_questions.size(); }

private:
    std::vector<Question> m_questions;
};

}  // namespace QuizServer
