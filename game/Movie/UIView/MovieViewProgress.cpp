// The quiz screen's progress: the withdrawal-chance bar and its texts, the top frame's
// question number and right answers, the red-packet icon, and what follows each new
// question number (red-packet bubble, first guides, analytics).

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Redeem/UIRedpacketItem.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/Movie/UIView/MovieViewPages.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/Movie/Util/EventArgs.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UIView {
namespace {

using Movie::Server::AnswerResultResponse;
using Movie::Server::ServerManager;
using Movie::UI::CommonUIController;

constexpr const char* kProgressText = "继续答对<color=#FFE35D>{0}</color>道题，再次提现哦";
constexpr const char* kChanceText = "恭喜获得提现机会，快去提现吧";
constexpr const char* kIconText = "<color=#FFC03E>{00}</color>/{1}";
constexpr const char* kLevelText = "第 <color=#FFCF64>{0}</color> 题";
constexpr const char* kCorrectText = "答对: <color=#7AFF4A>{0}</color>";

// A null root, a missing child and a child without a T all end the same way: one logged error
// naming the path, and nullptr. Callers therefore test only the returned pointer.
template <class T>
T* LayoutPart(const Engine::Transform* root, const char* path) {
    Engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
    T* component = found != nullptr ? found->sceneObject()->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        Engine::Log::Error(std::string("MovieView: the layout has no ") + path);
    }
    return component;
}

// Looks the text up again through its Ref at each call, so a binding that fires when the text is
// missing or destroyed does nothing.
void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) {
        t->SetText(std::move(value));
    }
}

}  // namespace

void MovieView::WireRedPocketButton() {
    if (auto* button = LayoutPart<Engine::Button>(ProgressFrame.Get(), "icon_red")) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnClickRedPocket(); }, this, 0.5f);
    }
}

void MovieView::OnClickRedPocket() {
    if (CommonUIController* bars = CommonUIController::Instance()) {
        bars->OnToogleClick(CommonUIController::kMeView);
    }
}

// Finds the parts before subscribing, because the callbacks draw through these members. The server
// request is started without waiting: stored counters are drawn meanwhile, and the bindings redraw
// when they change.
void MovieView::InitProgress() {
    ServerManager::AnswerInfoPost().Forget();
    const Engine::Transform* progress = ProgressFrame.Get();
    m_progressText = LayoutPart<Engine::Text>(progress, "text");
    m_progressBar = LayoutPart<Engine::RectTransform>(progress, "barBg/bar_473");
    m_progressIconText = LayoutPart<Engine::Text>(progress, "icon_red/info");
    // The guide and the icon are looked up directly, so a layout without them logs nothing and
    // OnWheelReward skips them.
    Engine::Transform* guide = progress != nullptr ? progress->Find("red_guide") : nullptr;
    m_redGuide = guide != nullptr ? guide->sceneObject() : nullptr;
    Engine::Transform* icon = progress != nullptr ? progress->Find("icon_red/icon") : nullptr;
    m_redIcon = icon;

    // Drops the bindings of the previous Show first; otherwise each Show would add another set of
    // callbacks doing the same work.
    m_progressBindings.Clear();
    m_progressBindings.Add(
        LocalStorage::ScbHasWheelReward().Subscribe([this](const int32_t& value) { OnWheelReward(value); }));
    m_progressBindings.Add(
        LocalStorage::ScbCorrectNum().Subscribe([this](const int32_t& value) { OnCorrectCount(value); }));
    // A new target with the same count of right answers (a chance taken, a new stage)
    // must redraw too.
    m_progressBindings.Add(LocalStorage::ScbNextWheelRewardNeedCount().Subscribe(
        [this](const int32_t&) { OnCorrectCount(LocalStorage::ScbCorrectNum().Value()); }));
}

// Only the value 1 counts as a chance. Any other value turns the tip and the guide off and ends
// the icon's shake.
void MovieView::OnWheelReward(int32_t hasReward) {
    CommonUIController* bars = CommonUIController::Instance();
    const bool chance = hasReward == 1;
    if (bars != nullptr) {
        bars->ShowWithDrawalTip(chance);
    }
    if (Engine::SceneObject* guide = m_redGuide.Get()) {
        guide->SetActive(chance);
    }
    if (!chance) {
        RedPocketSeq.Kill();
        RedPocketSeq = {};
        return;
    }
    Engine::Transform* icon = m_redIcon.Get();
    // A repeated 1, for instance after the bindings are rebuilt, must not start a second shake: it
    // would overwrite the handle of the first, which could then no longer be killed here.
    if (icon == nullptr || RedPocketSeq.IsActive()) {
        return;
    }
    // One round is a 0.7 s shake and a 1.5 s pause, repeated without end. The tween's lambdas hold
    // the bare icon pointer, so the link to the icon's destroy token is what stops them from
    // touching a destroyed icon.
    RedPocketSeq = Engine::Sequence::Create();
    RedPocketSeq
        .Append(Engine::Tween::Shake([icon] { return icon->localScale(); },
                                     [icon](Engine::Vector3 v) { icon->SetLocalScale(v); }, 0.7, 0.2f, 10,
                                     5.0f, false))
        .AppendInterval(1.5)
        .SetLoops(-1)
        .SetLink(icon->sceneObject()->DestroyToken());
}

// Redraws the text, the bar and the icon's count together from the right answers and the stored
// target. With 3 right of 5 needed the text asks for 2 more, and at 5 of 5 it changes to the
// chance message.
void MovieView::OnCorrectCount(int32_t correct) {
    const int32_t need = LocalStorage::ScbNextWheelRewardNeedCount().Value();
    SetText(m_progressText,
            correct == need ? std::string(kChanceText) : Engine::Format(kProgressText, need - correct));
    if (Engine::RectTransform* bar = m_progressBar.Get()) {
        // A need of zero (no count from the server yet) draws an empty bar; more right
        // answers than needed fill it, never past its background.
        const float share = need > 0 ? static_cast<float>(correct) / static_cast<float>(need) : 0.0f;
        // For 3 of 5 the share is 0.6 and the width 0.6 * 473 = 283.8; for 7 of 5 the share is
        // held at 1 and the width at 473.
        const float width = std::clamp(share, 0.0f, 1.0f) * kBarWidth;
        bar->SetSizeDelta({width, kBarHeight});
        // A rounded bar of no width would still draw its round ends.
        if (auto* fill = bar->sceneObject()->GetComponent<Engine::Image>()) {
            fill->SetEnabled(width > 0.0f);
        }
    }
    SetText(m_progressIconText, Engine::Format(kIconText, correct, need));
}

// Takes a Ref because the view can be destroyed while the request runs. The two bindings last as
// long as the view and are not cleared on Show, so a second run on the same view would double
// them.
Engine::Task<> MovieView::InitTopFrame(Engine::Ref<MovieView> self) {
    try {
        Engine::Task<std::optional<AnswerResultResponse>> refresh = ServerManager::AnswerInfoPost();
        co_await refresh;
    } catch (const std::exception& e) {
        // The counters already stored are shown all the same; the next change refreshes them.
        Engine::Log::Warning(std::string("MovieView: the answer counters were not refreshed: ") + e.what());
    }
    MovieView* view = self.Get();
    if (view == nullptr) {
        co_return;
    }
    const Engine::Transform* top = view->TopFrame.Get();
    const Engine::Ref<Engine::Text> level(LayoutPart<Engine::Text>(top, "level"));
    const Engine::Ref<Engine::Text> correct(LayoutPart<Engine::Text>(top, "correct"));
    // The stored question number starts at 0, so 0 is shown as question 1.
    LocalStorage::ScbQuestionId()
        .Subscribe([level](const int32_t& x) { SetText(level, Engine::Format(kLevelText, x + 1)); })
        .AddTo(view);
    LocalStorage::ScbCorrectNum()
        .Subscribe([correct](const int32_t& x) { SetText(correct, Engine::Format(kCorrectText, x)); })
        .AddTo(view);
}

// Bound for the view's whole life, apart from m_progressBindings: rebinding on each Show would add
// further red-packet draws and analytics events for the same question.
void MovieView::BindQuestionNumber() {
    LocalStorage::ScbQuestionId()
        .Subscribe([this](const int32_t& value) { OnQuestionNumber(value); })
        .AddTo(this);
}

// Numbers are 0-based, so 19 is the twentieth question. The two guide popups depend on stored
// flags that are only read here. The sum event goes out for every number, the per-question one
// only where SendsPerQuestionEvent allows it, under the 1-based key.
void MovieView::OnQuestionNumber(int32_t questionId) {
    CreateRedPacket(Engine::Ref<MovieView>(this)).Forget();
    if (questionId == 0 && !LocalStorage::UserGuideShow()) {
        OpenQuizPage(kGuidePopupPath, {}).Forget();
    }
    if (questionId == 19 && !LocalStorage::UserGuideCard()) {
        OpenQuizPage(kGuideCardPopupPath, {}).Forget();
    }
    SendLevelEvent(Util::EventKeys::CUS_LEVEL_SUM);
    if (SendsPerQuestionEvent(questionId)) {
        SendLevelEvent(Util::EventKeys::GetCUS_LEVELKey(questionId + 1));
    }
}

void MovieView::SendLevelEvent(const std::string& key) {
    Data::PlayerData& player = Data::PlayerData::Instance();
    Util::EventAnalysisUtil::TraceVEvent(
        key,
        Util::Uid_Cash_LevelArgs(player.Name().Value(), player.Cash().Value(),
                                 LocalStorage::ScbQuestionId().Value()),
        SDKBridge::Event::EventPlatform::All);
}

// Started and forgotten by OnQuestionNumber, so a failed creation is caught and logged here.
Engine::Task<> MovieView::CreateRedPacket(Engine::Ref<MovieView> self) {
    MovieView* view = self.Get();
    if (view == nullptr) {
        co_return;
    }
    const int32_t questionId = LocalStorage::ScbQuestionId().Value();
    // The draw happens only while no bubble is shown.
    const bool create =
        questionId == 5 || (!view->RedPacketGO && view->RandomInt(0, 2) == 0 && questionId > 5);
    if (!create) {
        co_return;
    }
    Redeem::RedeemController* rewards = Redeem::RedeemController::Instance();
    if (rewards == nullptr) {
        Engine::Log::Warning("MovieView: no reward controller: no red-packet bubble for question " +
                             std::to_string(questionId));
        co_return;
    }
    Engine::Ref<Engine::SceneObject> bubble;
    try {
        Engine::Task<Engine::Ref<Engine::SceneObject>> made =
            rewards->CreateRedPocketItem(view->Content.Get());
        bubble = co_await made;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("MovieView: the red-packet bubble was not made: ") + e.what());
        co_return;
    }
    // The view or the new bubble may have gone during the wait, so both are checked again before
    // the bubble is stored.
    view = self.Get();
    if (view == nullptr || !bubble) {
        co_return;
    }
    view->RedPacketGO = bubble;
    // A collected bubble gives its place up at once (the weak handle would empty itself
    // only when the bubble is destroyed at the end of the frame).
    if (auto* item = bubble->GetComponent<Redeem::UIRedpacketItem>()) {
        // Holds the view by Ref, since the bubble can be collected after the view is gone.
        // Clearing RedPacketGO lets the next question number draw for a new bubble.
        item->DestoryAction = [self] {
            if (MovieView* owner = self.Get()) {
                owner->RedPacketGO = Engine::Ref<Engine::SceneObject>();
            }
        };
    }
}

}  // namespace Movie::UIView
