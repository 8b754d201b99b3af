/*
 * Fetches the player's current question, keeps it in currentInfo and hands it to the quiz screen
 * on the same object. Starting the module runs the first fetch; after a failed question
 * RefreshQuestion reports the failure and then fetches again, in that order. The module can be
 * destroyed during a wait, so the coroutines hold it through a Ref and test that before they touch
 * the module again. When a step of the refresh fails, a network popup offers a retry that resumes
 * from that step.
 */
#include "game/Movie/MovieModule.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/task/Cancellation.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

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

// The retry lambda holds a Ref, so a retry that runs after the module is gone ends here without
// doing anything.
Engine::Task<> RetryRefresh(Engine::Ref<MovieModule> module) {
    if (!module) {
        co_return;
    }
    module->RefreshQuestion();
}

Engine::Task<> RetryFetch(Engine::Ref<MovieModule> module) {
    if (!module) {
        co_return;
    }
    // Awaited, unlike the refresh above, so a failed fetch throws to whoever runs the retry step.
    Engine::Task<> fetch = module->GetQuestionData(true);
    co_await fetch;
}

// The network popup with `step` as its retry.
Engine::Task<> OfferRetry(Engine::Ref<MovieModule> module,
                          Movie::UI::UINetworkPopup::ReTryDelegate::Step step) {
    Engine::Task<Engine::Ref<Movie::UI::UINetworkPopup>> open =
        OrlinFramework::UI::RequireUIManager().OpenUIAsync<Movie::UI::UINetworkPopup>(
            Movie::UI::UINetworkPopup::kPath, nullptr, {});
    const Engine::Ref<Movie::UI::UINetworkPopup> popup = co_await open;
    if (!popup || !module) {
        Engine::Log::Error("MovieModule: no network popup to retry the question with");
        co_return;
    }
    popup->reTryDelegate += std::move(step);
}

}  // namespace

IQuestionView* MovieModule::movieView() const {
    return dynamic_cast<IQuestionView*>(m_movieView.Get());
}

void MovieModule::Start() {
    Engine::Log::Info("movie module");
    if (auto* view = GetComponent<IQuestionView>()) {
        // The cast to Component lets a Ref track the screen's lifetime, which a plain interface
        // pointer cannot do; movieView() casts back.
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
    // Stored before the screen is looked up: if RequireView throws, the new question is still kept
    // and InitQuestionData can show it later.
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
    std::optional<Movie::Server::AnswerResultResponse> counters;
    // C++ forbids co_await inside a catch handler, so this flag carries the outcome out of the try
    // block. It also tells a report that threw from one that came back empty: the empty one leaves
    // counters unset but still goes on to the fetch.
    bool reported = false;
    try {
        Engine::Task<std::optional<Movie::Server::AnswerResultResponse>> report =
            ServerManager::AnswerResultPost(kFailedResult);
        counters = co_await report;
        reported = true;
    } catch (const Engine::OperationCanceledException&) {
        // Caught ahead of std::exception so that a cancelled call ends this task instead of
        // leading to a retry popup.
        throw;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("The failed question was not reported: ") + e.what());
    }
    if (!self) {
        ThrowModuleGone();
    }
    if (!reported) {
        // The answers stay locked on the failed question until the report goes through.
        Engine::Task<> offer = OfferRetry(self, [self] { return RetryRefresh(self); });
        co_await offer;
        co_return;
    }
    if (!counters) {
        // The server decides which question comes next; ask it even so.
        Engine::Log::Warning("The server did not record the failed question; fetching the current one");
    }
    bool fetched = false;
    try {
        Engine::Task<> fetch = self->GetQuestionData(true);
        co_await fetch;
        fetched = true;
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("The next question could not be fetched: ") + e.what());
    }
    // The module may have gone during the fetch, and then there is nothing left to retry for.
    if (!fetched && self) {
        // Reported already: the retry only fetches.
        Engine::Task<> offer = OfferRetry(self, [self] { return RetryFetch(self); });
        co_await offer;
    }
}

// Looked up on each call because the screen can be destroyed while the module lives on.
IQuestionView& MovieModule::RequireView() const {
    IQuestionView* view = movieView();
    if (!view) {
        throw std::logic_error("MovieModule has no quiz screen to show the question on");
    }
    return *view;
}

// Both the automatic display after a fetch and InitQuestionData come through here, so the screen
// is filled in the same order either way.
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
