/*
 * Runs the reward popup as a chain of coroutines. Awake and Start bind the take button and the ad
 * button, price the question and start the decorations. A click on either path sets islock, fixes
 * m_money and enters SumbitCash, which credits the amount and starts NextBtnClick beside the
 * flight delay. The two meet on redPocketFly: SumbitCash clears it after the delay, and
 * NextBtnClick waits for that before it closes the page. A failed request opens the network popup,
 * whose retry re-enters SumbitCash or NextBtnClick, so m_nextStarted and m_passReported keep
 * finished steps from running twice.
 */
#include "game/Movie/UI/Common/UIGameSuccessPopup.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/Redeem/RewardType.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/PassLevelAdRule.hpp"
#include "game/Movie/UI/Common/PopupTweens.hpp"
#include "game/Movie/UI/Common/UIRVToastPopup.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/OrlinFramework/Audio/AudioManager.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace Movie::UI::Common {
namespace {

namespace Tweens = PopupTweens;
using Movie::Server::ServerManager;
using OrlinFramework::Utility;

constexpr int32_t kCashReward = 1;
constexpr int32_t kPassed = 1;
constexpr const char* kCongrats = "Game/Audios/Congrats.mp3";
constexpr const char* kCollected = "Game/Audios/sucess.wav";
// The runs of spaces leave room for the count and the icon, which ShowChallengeLine lays over the
// text at x -115 and 150; a change to the wording means moving both.
constexpr const char* kChallengeText = "再答对      题,可以获得红包        哦~";
constexpr const char* kChallengeDone = "获得了答题挑战红包，快去领取吧";

// Amounts are kept in fen and turned into yuan only for display: 150 fen is passed on as 1.5.
std::string Yuan(float fen) {
    return Utility::GetNumberWithDot(fen / 100.0f);
}

void PlaySound(const char* path) {
    if (auto* audio = OrlinFramework::Audio::AudioManager::Instance()) {
        audio->PlaySound(path);
    }
}

// Gives null for a missing root, child or Text component, so SetText can skip labels the template
// does not have.
Engine::Text* TextAt(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return t != nullptr ? t->GetComponent<Engine::Text>() : nullptr;
}

void SetText(Engine::Transform* root, const char* path, const std::string& text) {
    if (Engine::Text* label = TextAt(root, path)) {
        label->SetText(text);
    }
}

// A retry of the submission from the network popup: through the popup while it is open
// (which does not report the pass a second time), else the credit on its own.
Engine::Task<> RetrySubmission(Engine::Ref<UIGameSuccessPopup> page, int32_t amount) {
    if (page) {
        Engine::Task<> again = page->SumbitCash();
        co_await again;
        co_return;
    }
    // With the page gone, only the amount captured when the retry was offered is left to submit,
    // and there is no state to update with the answer.
    Engine::Task<std::optional<Movie::Server::RewardSubmitResponse>> call =
        ServerManager::RewardSubmitPost(kCashReward, amount, UIGameSuccessPopup::kRewardSource);
    co_await call;
}

// Nothing is left to continue once the page is gone, because the closing and the toast in
// NextBtnClick need its state.
Engine::Task<> RetryNext(Engine::Ref<UIGameSuccessPopup> page) {
    if (!page) {
        co_return;
    }
    Engine::Task<> again = page->NextBtnClick();
    co_await again;
}

}  // namespace

void UIGameSuccessPopup::Awake() {
    UIBasePage::Awake();
    if (Engine::Button* button = NextQuestionBtn.Get()) {
        // The lambda reads m_reward at the click, not here, since Start sets the price later than
        // this binding.
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { NextQuestionBtnClick(static_cast<float>(m_reward)).Forget(); }, this, 0.5f);
    } else {
        Engine::Log::Error(
            "UIGameSuccessPopup: the template has no NextQuestionBtn; the reward cannot be taken");
    }
}

void UIGameSuccessPopup::Start() {
    UIBasePage::Start();
    islock = false;
    redPocketFly = false;
    if (Engine::Button* button = NextQuestionBtn.Get()) {
        // Scaled to zero until the delayed tween below brings it back to full size.
        button->transform()->SetLocalScale({0, 0, 0});
    }

    PlaySound(kCongrats);
    StartCelebration();
    ShowComboBanner();

    showedRv = false;
    if (Engine::Button* button = NextQuestionBtn.Get()) {
        Tweens::ScaleTo(button->transform(), 1.0f, 0.25).SetDelay(kNextButtonDelay);
    }

    // Without a reward tier the popup still works with a reward of 0, so the player can go on to
    // the next question.
    try {
        m_reward = ConfigManager::Instance().GetLevelPassReward();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("UIGameSuccessPopup: no reward tier to price the question: ") +
                           e.what());
        m_reward = 0;
    }
    if (Engine::Text* label = moneytext.Get()) {
        label->SetText(Yuan(static_cast<float>(m_reward)) + "元");
    }
    if (UIParticleMove* fly = move.Get()) {
        fly->ResPath = kCashIconPath;
    }

    if (SDK::Ads::AdsButton* ad = RestartAdsBtn.Get()) {
        ad->ShouldShowAd = [] { return true; };
        // Passes the plain reward; RestartAdsBtnClick does the doubling, so a doubled value here
        // would be multiplied twice.
        ad->OnAdRewarded = [this] { RestartAdsBtnClick(static_cast<float>(m_reward)).Forget(); };
        ad->sceneObject()->SetActive(Data::PlayerData::Instance().StopPassReward().Value() != 1);
    }

    ShowChallengeLine();
    BindBalances();
}

// Builds a looping sequence: particles, 0.45 s pause, a 0.25 s bump of the popcorn to 1.1 and
// back, then 1.5 s rest, which makes 2.2 s a round, or 1.95 s without the popcorn. The first round
// waits 2.5 s. Collect stops it, and the link ties it to the page.
void UIGameSuccessPopup::StartCelebration() {
    Engine::Transform* root = winRoot.Get();
    if (root == nullptr) {
        return;
    }
    Engine::Transform* popcorn = root->Find("baomihua");
    Engine::Transform* burst = root->Find("baomiuhua2");
    Engine::ParticleEffect* particles =
        burst != nullptr ? burst->GetComponent<Engine::ParticleEffect>() : nullptr;
    const Engine::Ref<Engine::ParticleEffect> effect(particles);
    seq = Engine::Sequence::Create();
    // The callback holds a Ref and tests it on each round, because the effect may be destroyed
    // while the sequence still loops.
    seq.AppendCallback([effect] {
        if (effect) {
            effect->Play();
        }
    });
    seq.AppendInterval(0.45);
    if (popcorn != nullptr) {
        seq.Append(Tweens::ScaleTo(popcorn, 1.1f, 0.1));
        seq.Append(Tweens::ScaleTo(popcorn, 1.0f, 0.15));
    }
    seq.AppendInterval(1.5);
    seq.SetLoops(-1).SetDelay(2.5).SetLink(this);
}

void UIGameSuccessPopup::StopCelebration() {
    seq.Kill();
}

void UIGameSuccessPopup::ShowComboBanner() {
    Engine::Transform* banner = ComboLbl.Get();
    const int32_t count = LocalStorage::AnswerComboCount();
    if (banner == nullptr || count < 1) {
        return;
    }
    // The stored count is one behind the number shown, so a count of 1 shows a combo of 2 and 80%.
    // The percentage stops at 99, reached at combo 21.
    const int32_t combo = count + 1;
    Engine::Transform* left = banner->Find("Image");
    Engine::Transform* right = banner->Find("Image0");
    if (left != nullptr) {
        // Both halves are put off to the sides before the banner is activated, so they do not
        // flash at their resting places. Only x is tweened afterwards, so the right half keeps its
        // y of -74.
        left->SetLocalPosition({-1000, 0, 0});
    }
    if (right != nullptr) {
        right->SetLocalPosition({1000, -74, 0});
    }
    SetText(banner, "Image/comboNum", std::to_string(combo));
    SetText(banner, "Image0/baetNum", Engine::Format("{0}%", std::min(combo + 78, 99)));
    if (Engine::Transform* content = Content.Get()) {
        content->SetLocalPosition({0, 0, 0});
    }
    banner->sceneObject()->SetActive(true);
    if (left != nullptr) {
        Tweens::LocalMoveX(left, -100.0f, 0.5).SetEase(Engine::Ease::OutBack);
    }
    if (right != nullptr) {
        Tweens::LocalMoveX(right, 100.0f, 0.5).SetEase(Engine::Ease::OutBack);
    }
}

// Shows how many right answers are missing to the next milestone: 14, 50, 100 or 200. The count
// shown is the milestone minus 1 minus c, so c = 5 gives 8, c = 20 gives 29 and c = 120 gives 79.
// From c = 200 on the line is hidden. The first two ranges change only the number and keep the
// template's text and layout.
void UIGameSuccessPopup::ShowChallengeLine() {
    Engine::Transform* line = challenge.Get();
    if (line == nullptr) {
        return;
    }
    const int32_t c = LocalStorage::ScbCorrectNum().Value();
    Engine::Transform* info = line->Find("info");
    Engine::Transform* icon = line->Find("icon");
    const auto farMilestone = [&](int32_t milestone) {
        SetText(line, "txt", kChallengeText);
        SetText(line, "info", std::to_string(milestone - 1 - c));
        if (info != nullptr) {
            info->SetLocalPosition({-115, 1, 0});
        }
        if (icon != nullptr) {
            icon->SetLocalPosition({150, 0, 0});
        }
    };
    if (c + 1 <= 14) {
        SetText(line, "info", std::to_string(13 - c));
    } else if (c + 1 <= 50) {
        SetText(line, "info", std::to_string(49 - c));
    } else if (c + 1 <= 100) {
        farMilestone(100);
    } else if (c + 1 > 200) {
        line->sceneObject()->SetActive(false);
    } else {
        farMilestone(200);
    }
    // At these values the count just written is 0, so the number and icon are hidden and the text
    // is replaced. This has to follow the range checks, since farMilestone sets the text too.
    if (c == 13 || c == 49 || c == 99 || c == 199) {
        if (info != nullptr) {
            info->sceneObject()->SetActive(false);
        }
        if (icon != nullptr) {
            icon->sceneObject()->SetActive(false);
        }
        SetText(line, "txt", kChallengeDone);
    }
}

void UIGameSuccessPopup::BindBalances() {
    Data::PlayerData& player = Data::PlayerData::Instance();
    if (Engine::Text* cash = cashInfo.Get()) {
        // Cash is formatted from fen to yuan while coins are shown as they are; AddTo ties each
        // subscription to this page, whose labels it writes to.
        OrlinFramework::UI::UIExtensionReactive::SubscribeToRichTextFormat<int32_t>(
            player.Cash(), cash, [](const int32_t& fen) { return Yuan(static_cast<float>(fen)); })
            .AddTo(*this);
    }
    if (Engine::Text* coin = coinInfo.Get()) {
        OrlinFramework::UI::UIExtensionReactive::SubscribeToRichText<int32_t>(player.Coin(), coin)
            .AddTo(*this);
    }
}

// Shared by both ways of taking the reward. The particles use the ResPath that Start has set.
void UIGameSuccessPopup::Collect() {
    StopCelebration();
    if (UIParticleMove* fly = move.Get()) {
        fly->BoombToCollectCurrency(kBurstCount);
    }
    PlaySound(kCollected);
}

Engine::Task<> UIGameSuccessPopup::NextQuestionBtnClick(float money) {
    if (islock) {
        co_return;
    }
    // Locked before the first suspension, so a second click or a late ad reward returns early.
    // Nothing after Start unlocks it, which also keeps m_money unchanged for a retry.
    islock = true;
    redPocketFly = true;
    Collect();
    m_money = money;
    Engine::Task<> submit = SumbitCash();
    co_await submit;
}

Engine::Task<> UIGameSuccessPopup::RestartAdsBtnClick(float money) {
    if (islock) {
        co_return;
    }
    // Must be set before SumbitCash, which starts NextBtnClick; otherwise the wait there would
    // pass at once and the page would close under the flying packets.
    redPocketFly = true;
    islock = true;
    showedRv = true;
    // A value above 0 marks the doubled path for the toast in NextBtnClick. With a reward of 30
    // fen, m_money becomes 60 and the label is rewritten to match.
    m_magnification = static_cast<float>(DoubleNum());
    m_money = money * static_cast<float>(DoubleNum());
    if (Engine::Text* label = moneytext.Get()) {
        label->SetText(Yuan(m_money) + "元");
    }
    Collect();
    Engine::Task<> submit = SumbitCash();
    co_await submit;
}

Engine::Task<> UIGameSuccessPopup::SumbitCash() {
    // The page can be destroyed during any co_await, so members are reached through this Ref and
    // it is tested again after each one.
    const Engine::Ref<UIGameSuccessPopup> self(this);
    const auto amount = static_cast<int32_t>(m_money);
    bool failed = false;
    try {
        Engine::Task<std::optional<Movie::Server::RewardSubmitResponse>> call =
            ServerManager::RewardSubmitPost(kCashReward, amount, kRewardSource);
        const std::optional<Movie::Server::RewardSubmitResponse> balances = co_await call;
        if (self) {
            // Stays false when the call throws or brings no response, and NextBtnClick then leaves
            // out the toast.
            self->summitState = balances.has_value();
        }
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation is not a network failure, so it is passed on and offers no retry.
        throw;
    } catch (const std::exception& e) {
        failed = true;
        Engine::Log::Error(std::string("UIGameSuccessPopup: the reward was not credited: ") + e.what());
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        // Returns once the network popup is open, not once the player has retried, so the next
        // question is prepared meanwhile.
        Engine::Task<> offer = self->OfferNetworkRetry(true);
        co_await offer;
        if (!self) {
            co_return;
        }
    }
    // A retried submission comes through here again and must not start a second run. The call is
    // not awaited, so the report and the fetch share the time of the flight.
    if (!self->m_nextStarted) {
        self->NextBtnClick().Forget();
    }
    // The destroy token ends the delay early if the page goes.
    Engine::Task<> landing = Engine::Delay(kFlySeconds, Engine::TimeKind::Scaled, self->DestroyToken());
    try {
        co_await landing;
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    if (self) {
        // Releases the wait in NextBtnClick; without this the page would not close.
        self->redPocketFly = false;
    }
}

Engine::Task<> UIGameSuccessPopup::NextBtnClick() {
    const Engine::Ref<UIGameSuccessPopup> self(this);
    m_nextStarted = true;
    bool failed = false;
    try {
        // A retry after a failed fetch does not report the pass a second time.
        if (!m_passReported) {
            Engine::Task<std::optional<Movie::Server::AnswerResultResponse>> report =
                ServerManager::AnswerResultPost(kPassed);
            co_await report;
            if (self) {
                self->m_passReported = true;
            }
        }
        MovieModule* module = MovieModule::Instance();
        if (!self || module == nullptr) {
            co_return;
        }
        Engine::Task<> fetch = module->GetQuestionData(false);
        co_await fetch;
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        failed = true;
        Engine::Log::Error(std::string("UIGameSuccessPopup: the next question could not be prepared: ") +
                           e.what());
    }
    if (!self) {
        co_return;
    }
    // The page stays open here; RetryNext runs this method again from the start when the player
    // retries.
    if (failed) {
        Engine::Task<> offer = self->OfferNetworkRetry(false);
        co_await offer;
        co_return;
    }
    // Also ends when the page is gone, as nobody would clear the flag then. After a late retry the
    // flag is normally clear already and the wait passes at once.
    Engine::Task<> landed = Engine::WaitUntil([self] { return !self || !self->redPocketFly; });
    co_await landed;
    if (!self) {
        co_return;
    }
    // Both values are copied before Close, so nothing below needs the page.
    const bool toast = self->m_magnification > 0 && self->summitState;
    const auto credited = static_cast<int32_t>(self->m_money);
    self->Close();
    if (MovieModule* module = MovieModule::Instance()) {
        // The page is already closed, so a failure here is only logged and the steps below still
        // run.
        try {
            module->InitQuestionData();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("UIGameSuccessPopup: the next question cannot be shown: ") +
                               e.what());
        }
    }
    ServerManager::ChallengeInfo();
    if (toast) {
        UIRVToastPopup::Show(credited, Redeem::RewardType::Cash);
    }
    if (LocalStorage::ScbQuestionId().Value() >= 6) {
        PassLevelAdRule::Apply();
    }
}

Engine::Task<> UIGameSuccessPopup::OfferNetworkRetry(bool submission) {
    const Engine::Ref<UIGameSuccessPopup> self(this);
    // Read before the page can go away, because the submission retry may run after it has closed.
    const auto amount = static_cast<int32_t>(m_money);
    Engine::Task<Engine::Ref<UINetworkPopup>> open =
        OrlinFramework::UI::RequireUIManager().OpenUIAsync<UINetworkPopup>(UINetworkPopup::kPath, nullptr,
                                                                           {});
    const Engine::Ref<UINetworkPopup> popup = co_await open;
    if (!popup) {
        Engine::Log::Error("UIGameSuccessPopup: the network popup did not open; the step cannot be retried");
        co_return;
    }
    // The handlers hold a Ref rather than the bare pointer, as the network popup can outlive this
    // page. Only the submission needs the amount, since it can be finished without the page.
    if (submission) {
        popup->reTryDelegate += [self, amount] { return RetrySubmission(self, amount); };
    } else {
        popup->reTryDelegate += [self] { return RetryNext(self); };
    }
}

// Registers the references under the names used in the template; the run-time state such as islock
// and m_reward is left out and starts from the defaults in the class.
void RegisterUIGameSuccessPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIGameSuccessPopup>("Movie.UI.Common.UIGameSuccessPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("NextQuestionBtn", &UIGameSuccessPopup::NextQuestionBtn)
        .Field("RestartAdsBtn", &UIGameSuccessPopup::RestartAdsBtn)
        .Field("moneytext", &UIGameSuccessPopup::moneytext)
        .Field("move", &UIGameSuccessPopup::move)
        .Field("TopBar", &UIGameSuccessPopup::TopBar)
        .Field("winRoot", &UIGameSuccessPopup::winRoot)
        .Field("Content", &UIGameSuccessPopup::Content)
        .Field("ComboLbl", &UIGameSuccessPopup::ComboLbl)
        .Field("challenge", &UIGameSuccessPopup::challenge)
        .Field("coinInfo", &UIGameSuccessPopup::coinInfo)
        .Field("cashInfo", &UIGameSuccessPopup::cashInfo);
}

}  // namespace Movie::UI::Common
