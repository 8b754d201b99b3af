#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Button;
}

namespace MovieQuiz {

// What the scripted player sees of the quiz screen.
class AnswerScreen {
public:
    virtual ~AnswerScreen() = default;
    // The answer buttons the screen offers now (two or four, shown and at full size);
    // empty while it takes no answer (no screen, locked, growing in, hidden).
    virtual std::vector<Engine::Button*> OfferedAnswerButtons() const = 0;
    // The question number the screen shows ("第 N 题").
    virtual int32_t ShownQuestionNumber() const = 0;
    // 1..4: the number an answer button is named by.
    virtual int32_t AnswerButtonNumber(const Engine::Button* button) const = 0;
};

// The game's quiz screen (Movie::UIView::MovieView, its AnswerButtons and AcceptsAnswer).
std::unique_ptr<AnswerScreen> MakeQuizAnswerScreen();

}  // namespace MovieQuiz
