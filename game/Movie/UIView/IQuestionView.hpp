#pragma once

#include <string>
#include <vector>

namespace Movie::UIView {

// What the question module shows a question through: the quiz screen (MovieView)
// implements it on the object that carries MovieModule. The module looks it up on
// that object and calls, for each question it shows, InitVideo, InitQuestion and
// InitAnswer in this order, after InitGuide when the question follows a right answer.
class IQuestionView {
public:
    virtual ~IQuestionView() = default;

    // Opens and plays the clip at `url` (an absolute path or URL).
    virtual void InitVideo(const std::string& url) = 0;
    // Shows the question text; `point` is the key word to highlight, or empty.
    virtual void InitQuestion(const std::string& question, const std::string& point) = 0;
    // Lays out the answers of a new question.
    virtual void InitAnswer(const std::string& rightAnswer, const std::vector<std::string>& errorAnswers) = 0;
    // Runs the guide schedule for the current question number.
    virtual void InitGuide() = 0;

protected:
    IQuestionView() = default;
    IQuestionView(const IQuestionView&) = default;
    IQuestionView& operator=(const IQuestionView&) = default;
};

}  // namespace Movie::UIView
