// What follows an answer on the quiz screen: after a right one the counters are refreshed,
// the combo badge may show and the success popup opens; after a wrong one the fail popup
// opens with the retry and move-on actions. Each sends its analytics.

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/UIComboItem.hpp"
#include "game/Movie/UI/Common/UIGameFailPopup.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/Movie/UIView/MovieViewPages.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UIView {
namespace {

using Movie::Server::AnswerResultResponse;
using Movie::Server::ServerManager;

}  // namespace

// Takes a Ref instead of using `this`, because the view can be destroyed during an await; `self`
// is tested again before the view is touched. Only a std::exception counts as failure here: a
// request that completes with an empty optional goes on like a filled one, as the response itself
// is not read.
Engine::Task<> MovieView::AnswerTrueSumbit(Engine::Ref<MovieView> self) {
    std::exception_ptr failure;
    try {
        Engine::Task<std::optional<AnswerResultResponse>> refresh = ServerManager::AnswerInfoPost();
        co_await refresh;
    } catch (const std::exception&) {
        // C++ forbids co_await inside a catch handler, so the exception is kept here and the
        // network popup is opened after the try block.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        // The buttons stay locked: the popup's retry runs this whole step again.
        Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> open =
            OpenQuizPage(UI::UINetworkPopup::kPath, {});
        const Engine::Ref<OrlinFramework::UI::UIBasePage> page = co_await open;
        if (auto* popup = dynamic_cast<UI::UINetworkPopup*>(page.Get())) {
            // The handler holds its own Ref and returns the new task to the popup; if the view is
            // gone by then, the rerun sends the request and stops at the `self` test.
            popup->reTryDelegate += [self] { return AnswerTrueSumbit(self); };
        }
        try {
            // Rethrown only to reach the message of the stored exception.
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Engine::Log::Error(
                std::string("MovieView: the answer counters did not arrive after a right answer: ") +
                e.what());
        }
        co_return;
    }
    // A count of 0 skips badge and wait, so the success popup opens at once.
    if (LocalStorage::AnswerComboCount() >= 1) {
        self->CreateCombo();
        self->ShowLeaderboardBtnAnim();
        // Holds the success popup back while the badge is up; the token ties the wait to the
        // view's lifetime.
        Engine::Task<> wait = Engine::Delay(kComboSeconds, Engine::TimeKind::Scaled, self->DestroyToken());
        co_await wait;
        if (!self) {
            co_return;
        }
    }
    Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> open = OpenQuizPage(kSuccessPopupPath, {});
    co_await open;
    SendLevelEvent(Util::EventKeys::CUS_LEVEL_PASS_SUM);
    const int32_t questionId = LocalStorage::ScbQuestionId().Value();
    if (SendsPerQuestionEvent(questionId)) {
        // The stored index starts one below the question number: index 4 sends "cus_level5_pass".
        SendLevelEvent(Util::EventKeys::GetCUS_LEVEL_PASSKey(questionId + 1));
    }
}

Engine::Task<> MovieView::OpenFailPopup(Engine::Ref<MovieView> self) {
    Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> open = OpenQuizPage(kFailPopupPath, {});
    const Engine::Ref<OrlinFramework::UI::UIBasePage> page = co_await open;
    // If the view went away while the popup was opening, neither the actions are attached nor the
    // fail events sent.
    if (!self) {
        co_return;
    }
    if (auto* fail = dynamic_cast<UI::Common::UIGameFailPopup*>(page.Get())) {
        // Captures nothing and looks the module up when the popup closes, so it works without this
        // view; the restart action below needs the view and tests its Ref at that moment.
        fail->OnCloseAction = [] {
            if (MovieModule* module = MovieModule::Instance()) {
                module->RefreshQuestion();
            }
        };
        fail->OnRestartAction = [self] {
            if (self) {
                self->RestartQuestion();
            }
        };
    }
    SendLevelEvent(Util::EventKeys::CUS_LEVEL_FAIL_SUM);
    const int32_t questionId = LocalStorage::ScbQuestionId().Value();
    if (SendsPerQuestionEvent(questionId)) {
        SendLevelEvent(Util::EventKeys::GetCUS_LEVEL_FAILKey(questionId + 1));
    }
}

void MovieView::CreateCombo() {
    // The badge shows one more than the stored count, so the lowest count that gets here, 1,
    // appears as 2.
    UI::Common::UIComboItem::Show(LocalStorage::AnswerComboCount() + 1);
}

void MovieView::ShowLeaderboardBtnAnim() {
    if (!LocalStorage::IsFirstAnswerCombo()) {
        return;
    }
    // Cleared before the controller is looked up, so the animation is asked for at most once while
    // the flag stays false.
    LocalStorage::IsFirstAnswerCombo.Set(false);
    if (UI::CommonUIController* bars = UI::CommonUIController::Instance()) {
        bars->ShowLeaderboardBtnAnim(true);
    }
}

}  // namespace Movie::UIView
