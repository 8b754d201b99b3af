#pragma once

#include <optional>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/fwd.hpp"
#include "engine/task/Task.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/UIView/IQuestionView.hpp"
#include "game/OrlinFramework/MonoSingleton.hpp"

// The question module: fetches the question the server chose for the player, keeps it,
// and shows it on the quiz screen that shares its object. Answers are judged by the
// screen; the result popups report them and then ask this module for the next question.
// It lives with the main scene, like the screen it shows on. Main thread only.
class MovieModule final
    : public OrlinFramework::MonoSingleton<MovieModule, OrlinFramework::SingletonScope::Scene> {
public:
    // The last question the server sent; replaced by every successful fetch (the last
    // fetch to complete wins). None until the first one.
    std::optional<Movie::Server::QuestionInfo> currentInfo;

    // The quiz screen on this object, found when the module starts; nullptr before, when
    // there is none, and once it is destroyed.
    Movie::UIView::IQuestionView* movieView() const;

    // Fetches the current question into currentInfo and, with `autoPlay`, shows it at
    // once (clip, question, answers). Fails when the server gives no question: then
    // currentInfo keeps the previous one and the screen is left as it is. Cancelled when
    // the module goes while the fetch runs.
    Engine::Task<> GetQuestionData(bool autoPlay);
    // Shows currentInfo on the quiz screen, after its guide check for the new question
    // number. Throws std::logic_error without a screen or before the first question.
    void InitQuestionData();
    // The fail popup's close action: reports the question as failed, then fetches and
    // shows the next one. Started, not awaited. When the report or the fetch fails the
    // network popup offers a retry of the failed step (the screen keeps the failed
    // question meanwhile).
    void RefreshQuestion();

protected:
    void Start() override;

private:
    Engine::Task<> RefreshQuestionAsync();
    Movie::UIView::IQuestionView& RequireView() const;
    static void ShowQuestion(Movie::UIView::IQuestionView& view, const Movie::Server::QuestionInfo& info);

    Engine::Ref<Engine::Component> m_movieView;
};

namespace Movie {
// Lets scenes and templates carry the module as "MovieModule".
void RegisterMovieModule(Engine::ComponentRegistry& registry);
}  // namespace Movie
