/*
 * Answers the scripted player's questions about the quiz screen by looking at the live scene and
 * the game's storage on each call. It keeps no state, so an answer holds only for the moment it
 * was asked.
 */
#include "app/shell/AnswerScreen.hpp"

#include <charconv>
#include <string>

#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/UIView/MovieView.hpp"

namespace MovieQuiz {
namespace {

class QuizAnswerScreen final : public AnswerScreen {
public:
    std::vector<Engine::Button*> OfferedAnswerButtons() const override;
    int32_t ShownQuestionNumber() const override;
    int32_t AnswerButtonNumber(const Engine::Button* button) const override;
};

std::vector<Engine::Button*> QuizAnswerScreen::OfferedAnswerButtons() const {
    std::vector<Engine::Button*> offered;
    // The first view that accepts an answer ends the search, even when none of its buttons is
    // active, so buttons of two views are never mixed.
    for (const Movie::UIView::MovieView* view : Engine::FindObjectsOfType<Movie::UIView::MovieView>()) {
        if (!view->AcceptsAnswer()) {
            continue;
        }
        for (const Engine::Ref<Engine::Button>& button : view->AnswerButtons) {
            if (Engine::Button* b = button.Get(); b != nullptr && b->isActiveAndEnabled()) {
                offered.push_back(b);
            }
        }
        break;
    }
    return offered;
}

int32_t QuizAnswerScreen::ShownQuestionNumber() const {
    // The stored id counts from zero: id 0 is shown as question 1.
    return Movie::LocalStorage::ScbQuestionId().Value() + 1;
}

int32_t QuizAnswerScreen::AnswerButtonNumber(const Engine::Button* button) const {
    const std::string& name = button->sceneObject()->name();
    int32_t number = 0;
    // Reads the leading digits of the name, so "3" gives 3; a name that starts with no digit
    // leaves 0.
    std::from_chars(name.data(), name.data() + name.size(), number);
    return number;
}

}  // namespace

std::unique_ptr<AnswerScreen> MakeQuizAnswerScreen() {
    return std::make_unique<QuizAnswerScreen>();
}

}  // namespace MovieQuiz
