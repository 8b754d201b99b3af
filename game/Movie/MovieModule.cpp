#include "game/Movie/MovieModule.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/task/Cancellation.hpp"
#include "game/Movie/Server/ServerManager.hpp"

namespace {

using Movie::Server::QuestionInfo;
using Movie::Server::QuestionResponse;
using Movie::Server::ServerManager;
using Movie::UIView::IQuestionView;

constexpr int32_t kFailedResult = 2;  // the answer-result code of a failed question

[[noreturn]] void ThrowModuleGone() {
    throw Engine::OperationCanceledException(
        "the question module was destroyed while it waited for the server");
}

}  // namespace

IQuestionView* MovieModule::movieView() const {
    return dynamic_cast<IQuestionView*>(m_movieView.Get());
}

void MovieModule::Start() {
    Engine::Log::Info("movie module");
    if (auto* view = GetComponent<IQuestionView>()) {
        m_movieView = dynamic_cast<Engine::Component*>(view);
    } else {
        Engine::Log::Error("MovieModule on '" + sceneObject()->name() +
                           "' has no quiz screen beside it: questions are fetched but cannot be shown");
    }
    GetQuestionData(true).Forget();
}

Engine::Task<> MovieModule::GetQuestionData(bool autoPlay) {
    const Engine::Ref<MovieModule> self(this);  // `this` may be gone once the reply is in
    Engine::Task<std::optional<QuestionResponse>> fetch = ServerManager::PostQuestionAsync();
    const std::optional<QuestionResponse> response = co_await fetch;
    if (!self) {
        ThrowModuleGone();
    }
    // A reply without a right answer carries no question: showing it would leave the
    // player blank buttons, so it fails like a refused fetch.
    if (!response || response->current_question_info.right_answer.empty()) {
        throw std::runtime_error(response ? "the server's reply holds no current question"
                                          : "the server sent no question");
    }
    const QuestionInfo& info = response->current_question_info;
    self->currentInfo = info;
    if (autoPlay) {
        ShowQuestion(self->RequireView(), info);
    }
}

void MovieModule::InitQuestionData() {
    if (!currentInfo) {
        throw std::logic_error("MovieModule has no question to show yet");
    }
    const QuestionInfo info = *currentInfo;  // the guide check must not change what follows it
    RequireView().InitGuide();
    ShowQuestion(RequireView(), info);
}

void MovieModule::RefreshQuestion() {
    RefreshQuestionAsync().Forget();
}

Engine::Task<> MovieModule::RefreshQuestionAsync() {
    const Engine::Ref<MovieModule> self(this);
    // An error of the report ends the flow here (it reaches the unobserved-error log
    // after the call's own toast); the screen keeps the failed question.
    Engine::Task<std::optional<Movie::Server::AnswerResultResponse>> report =
        ServerManager::AnswerResultPost(kFailedResult);
    const std::optional<Movie::Server::AnswerResultResponse> counters = co_await report;
    if (!self) {
        ThrowModuleGone();
    }
    if (!counters) {
        // The server decides which question comes next; ask it even so.
        Engine::Log::Warning("The server did not record the failed question; fetching the current one");
    }
    self->GetQuestionData(true).Forget();
}

IQuestionView& MovieModule::RequireView() const {
    IQuestionView* view = movieView();
    if (!view) {
        throw std::logic_error("MovieModule has no quiz screen to show the question on");
    }
    return *view;
}

void MovieModule::ShowQuestion(IQuestionView& view, const QuestionInfo& info) {
    view.InitVideo(info.video_url);
    view.InitQuestion(info.question, info.point);
    view.InitAnswer(info.right_answer, info.error_answers);
}

namespace Movie {

void RegisterMovieModule(Engine::ComponentRegistry& registry) {
    registry.Register<MovieModule>("MovieModule");
}

}  // namespace Movie
