/*
 * Runs one scratch card from display to reward. Show stores the card, covers both areas and draws
 * the outcome at once, so scratching only reveals what is already decided. Update watches the
 * progress of both scratchers, uncovers each area that is scratched far enough and, when both are,
 * starts the completion a single time. That reports the card, waits, updates the local count and
 * opens the reward popup; closing the popup submits the reward if needed and returns to the card
 * list.
 */
#include "game/Movie/Draw/ScratchPage.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Draw/CardEvents.hpp"
#include "game/Movie/Draw/CardRandom.hpp"
#include "game/Movie/Draw/CardScratcher.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UIView/DrawView.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace Movie::Draw {
namespace {

// Compared with the share still covered, so an area counts as revealed once more than half of it
// is scratched away; exactly 0.5 is not enough.
constexpr float kRevealedBelow = 0.5f;
constexpr int kSymbolCells = 6;
// A win shows this many target symbols. It is also the exclusive upper bound for a loss, which
// therefore shows at most two.
constexpr int kWinningTargets = 3;
constexpr double kPopupDelaySeconds = 1.0;
constexpr int32_t kCardSource = Redeem::RewardSource::ScratchCard;
constexpr const char* kDoublePlacement = "ad_carddoublereward";

// A probability of the card table; text that is not a number counts as 0.
float ParseChance(const std::string& text) {
    // from_chars does not skip leading blanks, so they are trimmed here: " 0.25 " gives 0.25.
    const auto begin = text.find_first_not_of(" \t");
    const auto end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) {
        return 0.0f;
    }
    float value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    const auto [rest, error] = std::from_chars(first, last, value);
    // The whole text must be a finite number: "25%" stops at the percent sign and gives 0, and
    // "inf" or "nan" give 0 as well.
    if (error != std::errc() || rest != last || !std::isfinite(value)) {
        return 0.0f;
    }
    return value;
}

void SetActive(Engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Only these exact counts have an event of their own; for others the result is null and the caller
// sends nothing more.
const char* CompletionMilestone(int32_t count) {
    switch (count) {
        case 1:
            return Util::EventKeys::CUS_CARD_1;
        case 6:
            return Util::EventKeys::CUS_CARD_6;
        case 11:
            return Util::EventKeys::CUS_CARD_11;
        case 20:
            return Util::EventKeys::CUS_CARD_20;
        default:
            return nullptr;
    }
}

}  // namespace

// An area's tip disappears at its first touch. Clear lets OnScratchStart fire again, so these
// connections serve every card shown later.
void ScratchPage::Awake() {
    if (CardScratcher* normal = normalScratcher.Get()) {
        _normalStart = Engine::ScopedConnection(
            normal->OnScratchStart.Connect([this] { SetActive(normalTip.Get(), false); }));
    }
    if (CardScratcher* lose = loseScratcher.Get()) {
        _loseStart = Engine::ScopedConnection(
            lose->OnScratchStart.Connect([this] { SetActive(loseTip.Get(), false); }));
    }
}

// Can be called again for another card. The card must be stored before ShowTitle and DrawOutcome,
// which read it, and clearing the scratchers puts their progress back to 1, so Update does not
// take the new card for a finished one.
void ScratchPage::Show(const CardConfig& cardCfg, bool isFirst) {
    _isFirst = isFirst;
    _cardConfig = cardCfg;
    sceneObject()->SetActive(true);
    for (const Engine::Ref<CardScratcher>* scratcher : {&normalScratcher, &loseScratcher}) {
        if (CardScratcher* s = scratcher->Get()) {
            s->Clear();
        }
        // Update hid the masks of the previous card when they were revealed.
        SetMaskShown(*scratcher, true);
    }
    _isFinish = false;
    // No progress value is negative, so the next Update logs both figures.
    _loggedNormalProgress = -1;
    _loggedLoseProgress = -1;
    ShowTitle();
    DrawOutcome();
}

// A Rewardtype of 1 means coins; other values are shown as cash, with RewardNum in whole yuan.
void ScratchPage::ShowTitle() {
    const bool coins = _cardConfig.Rewardtype == 1;
    if (Engine::Image* icon = titleIcon.Get()) {
        icon->SetSprite(coins ? coinSprite : cashSprite);
    }
    if (Engine::Text* title = titleText.Get()) {
        title->SetText(Engine::Format(coins ? "x{0}" : "{0}元现金", _cardConfig.RewardNum));
    }
}

// Decides win or loss and fills both areas. The draws come in a fixed order: the win value, the
// number of targets on a loss, the symbol cells and last the consolation. A replacement CardRandom
// that plays back prepared values depends on this order.
void ScratchPage::DrawOutcome() {
    CardRandom& random = CardRandom::Current();
    const float p = ParseChance(_isFirst ? _cardConfig.FirstWinPer : _cardConfig.NormalWinPer);
    const float r = random.Value();
    Engine::Log::Info(Engine::Format("=======isFirst{0},NormalWinPer:{1},FirstWinPer:{2}", _isFirst, p, r));
    int targets = 0;
    // With a chance of 0.25, a draw of 0.2 wins and 0.3 loses; a chance of 1 wins on every draw,
    // as the draw is at most 1.
    if (r <= p) {
        Engine::Log::Info("=======中奖了");
        _rewardType = CardRewardType::Normal;
        const bool coins = _cardConfig.Rewardtype == 1;
        _normalRewardType = coins ? RewardType::Coin : RewardType::Cash;
        // On a win the second area shows the card's main reward; on a loss DrawConsolation fills
        // it.
        if (Engine::Text* text = loseText.Get()) {
            text->SetText(coins ? Engine::Format("{0}金币", _cardConfig.RewardNum)
                                : "¥" + OrlinFramework::Utility::GetNumberWithDot(
                                            static_cast<float>(_cardConfig.RewardNum)));
        }
        if (Engine::Image* icon = loseIcon.Get()) {
            icon->SetSprite(coins ? coinSprite : cashSprite);
        }
        targets = kWinningTargets;
    } else {
        targets = random.Range(0, kWinningTargets);
        _rewardType = CardRewardType::Lose;
    }
    LayOutSymbols(targets);
    if (_rewardType == CardRewardType::Lose) {
        DrawConsolation();
    }
}

// Places `targets` target symbols in random cells and fills the remaining ones with other symbols,
// greyed out.
void ScratchPage::LayOutSymbols(int targets) {
    CardRandom& random = CardRandom::Current();
    std::shared_ptr<Engine::Sprite> target;
    std::vector<std::shared_ptr<Engine::Sprite>> others;
    for (const std::shared_ptr<Engine::Sprite>& sprite : normalItemImgResList) {
        if (sprite == nullptr) {
            continue;
        }
        // Further sprites with the target's name are dropped rather than added to the others, so a
        // filler cell cannot show an extra target.
        if (sprite->name == _cardConfig.TargetIcon) {
            if (target == nullptr) {
                target = sprite;
            }
        } else {
            others.push_back(sprite);
        }
    }
    if (target == nullptr) {
        Engine::Log::Error("ScratchPage: no symbol sprite named '" + _cardConfig.TargetIcon + "' for card " +
                           std::to_string(_cardConfig.NO));
    }
    if (Engine::Image* icon = targetIcon.Get()) {
        icon->SetSprite(target);
    }
    // Distinct random cells: the first `targets` get the target symbol, the rest others.
    std::vector<int> cells(normalItemList.size());
    std::iota(cells.begin(), cells.end(), 0);
    const int used = std::min<int>(kSymbolCells, static_cast<int>(cells.size()));
    // The first steps of a Fisher-Yates shuffle: each position swaps with itself or a later one,
    // so no cell is picked twice. With six cells, i = 0 draws from 0 to 5 and i = 5 can only draw
    // 5.
    for (int i = 0; i < used; ++i) {
        std::swap(cells[i], cells[random.Range(i, static_cast<int>(cells.size()))]);
    }
    for (int i = 0; i < used; ++i) {
        Engine::Image* cell = normalItemList[cells[i]].Get();
        if (cell == nullptr) {
            continue;
        }
        if (i < targets) {
            cell->SetSprite(target);
            // Removes the grey material that an earlier card may have left on this cell.
            cell->SetMaterial(nullptr);
        } else {
            // Drawn anew for each cell, so the same filler symbol may appear several times.
            cell->SetSprite(others.empty() ? nullptr
                                           : others[random.Range(0, static_cast<int>(others.size()))]);
            cell->SetMaterial(greyMat);
        }
    }
}

// A lost card still gives a small reward. LosePer is the chance that it is cash instead of coins,
// not the chance of losing.
void ScratchPage::DrawConsolation() {
    CardRandom& random = CardRandom::Current();
    ConfigManager& config = ConfigManager::Instance();
    const float q = ParseChance(_cardConfig.LosePer);
    const float r2 = random.Value();
    // Strictly less, so a chance of 0, which unreadable text also gives, leads to coins even when
    // the draw is 0.
    const bool cash = r2 < q;
    if (cash) {
        _loseRewardType = RewardType::Cash;
        _loseRewardAmount = config.GetCardLoseCashReward();
    } else {
        _loseRewardType = RewardType::Coin;
        _loseRewardAmount = config.GetCardLoseCoinReward();
    }
    if (Engine::Text* text = loseText.Get()) {
        // The consolation cash is in fen and shown in yuan: 30 becomes 0.3.
        text->SetText(cash ? "¥" + OrlinFramework::Utility::GetNumberWithDot(
                                       static_cast<float>(_loseRewardAmount) / 100.0f)
                           : Engine::Format("{0}金币", _loseRewardAmount));
    }
    if (Engine::Image* icon = loseIcon.Get()) {
        icon->SetSprite(cash ? cashSprite : coinSprite);
        icon->sceneObject()->SetActive(true);
    }
}

// The tips are switched back on here because Show does not touch them.
void ScratchPage::Hide() {
    sceneObject()->SetActive(false);
    SetActive(normalTip.Get(), true);
    SetActive(loseTip.Get(), true);
}

void ScratchPage::SetMaskShown(const Engine::Ref<CardScratcher>& scratcher, bool shown) {
    if (CardScratcher* s = scratcher.Get()) {
        if (Engine::RectTransform* mask = s->mask.Get()) {
            mask->sceneObject()->SetActive(shown);
        }
    }
}

void ScratchPage::Update() {
    const CardScratcher* normal = normalScratcher.Get();
    const CardScratcher* lose = loseScratcher.Get();
    if (normal == nullptr || lose == nullptr) {
        return;
    }
    // Logged when a figure changes (they change only when a touch ends).
    if (normal->Progress() != _loggedNormalProgress || lose->Progress() != _loggedLoseProgress) {
        _loggedNormalProgress = normal->Progress();
        _loggedLoseProgress = lose->Progress();
        Engine::Log::Info(Engine::Format("=======normalScratcher.Progress:{0}", _loggedNormalProgress));
        Engine::Log::Info(Engine::Format("=======loseScratcher.Progress:{0}", _loggedLoseProgress));
    }
    if (_isFinish) {
        return;
    }
    // Each area is uncovered on its own: at 0.4 and 0.7 the first loses its mask, but the card is
    // not finished.
    if (normal->Progress() < kRevealedBelow) {
        SetMaskShown(normalScratcher, false);
    }
    if (lose->Progress() < kRevealedBelow) {
        SetMaskShown(loseScratcher, false);
    }
    if (normal->Progress() < kRevealedBelow && lose->Progress() < kRevealedBelow &&
        sceneObject()->activeInHierarchy()) {
        Engine::Log::Info("=======OOOOOKKKK");
        // Set before the task starts, so that later frames do not complete the same card again.
        _isFinish = true;
        OnScratcherComplete(Engine::Ref<ScratchPage>(this)).Forget();
    }
}

// The card is reported before the wait, so leaving the page during that second still counts on the
// server but skips the local count, the events and the popup.
Engine::Task<> ScratchPage::OnScratcherComplete(Engine::Ref<ScratchPage> self) {
    Server::ServerManager::ScratchCardComplete(self.Get()->_cardConfig.NO).Forget();
    co_await Engine::Delay(kPopupDelaySeconds);
    // The page may have been destroyed or hidden during the wait, so it is looked up again.
    ScratchPage* page = self.Get();
    if (page == nullptr || !page->sceneObject()->activeInHierarchy()) {
        co_return;
    }
    SendCardEvent(Util::EventKeys::CUS_CARD_SUCCESS);
    // The count includes this card: a stored 5 becomes 6 and sends the milestone event for 6.
    const int32_t completed = LocalStorage::CardCompleteCount() + 1;
    LocalStorage::CardCompleteCount.Set(completed);
    if (const char* milestone = CompletionMilestone(completed)) {
        SendCardEvent(milestone);
    }
    page->OpenRewardPopup();
}

RewardType ScratchPage::OutcomeRewardType() const {
    return _rewardType == CardRewardType::Normal ? _normalRewardType : _loseRewardType;
}

// Gives cash in fen, the unit of the consolation amounts. A cash win is configured in yuan, so a
// RewardNum of 2 becomes 200; coins are passed on as they are.
int32_t ScratchPage::OutcomeAmount() const {
    if (_rewardType == CardRewardType::Lose) {
        return _loseRewardAmount;
    }
    return _normalRewardType == RewardType::Cash ? _cardConfig.RewardNum * 100 : _cardConfig.RewardNum;
}

// The callback holds a Ref rather than `this`, because the page may be gone by the time the popup
// closes.
void ScratchPage::OpenRewardPopup() {
    Engine::Ref<ScratchPage> self(this);
    Redeem::RedeemController::Instance()->OpenUIRewardPopup(
        OutcomeRewardType(), OutcomeAmount(),
        [self](bool isOnAdReward) {
            if (ScratchPage* page = self.Get()) {
                page->OnRewardClose(isOnAdReward);
            }
        },
        kCardSource, kDoublePlacement, Redeem::DoubleType::Double);
}

void ScratchPage::OnRewardClose(bool isOnAdReward) {
    Engine::Log::Info("=======OnRewardClose");
    // When the flag is true, this page submits nothing.
    if (!isOnAdReward) {
        // The server call takes 1 for cash and 2 for coins, which matches neither the values of
        // RewardType nor the card's Rewardtype, where 1 means coins.
        const int32_t type = OutcomeRewardType() == RewardType::Cash ? 1 : 2;
        Server::ServerManager::RewardSubmitPost(type, OutcomeAmount(), kCardSource).Forget();
    }
    if (UIView::DrawView* view = drawView.Get()) {
        view->ShowList();
        view->Show();
    }
    Hide();
}

void RegisterScratchPage(Engine::ComponentRegistry& registry) {
    registry.Register<ScratchPage>("Movie.Draw.ScratchPage")
        .Field("normalScratcher", &ScratchPage::normalScratcher)
        .Field("loseScratcher", &ScratchPage::loseScratcher)
        .Field("normalItemList", &ScratchPage::normalItemList)
        .Field("normalItemImgResList", &ScratchPage::normalItemImgResList)
        .Field("greyMat", &ScratchPage::greyMat)
        .Field("titleIcon", &ScratchPage::titleIcon)
        .Field("titleText", &ScratchPage::titleText)
        .Field("loseIcon", &ScratchPage::loseIcon)
        .Field("coinSprite", &ScratchPage::coinSprite)
        .Field("cashSprite", &ScratchPage::cashSprite)
        .Field("loseText", &ScratchPage::loseText)
        .Field("normalTip", &ScratchPage::normalTip)
        .Field("loseTip", &ScratchPage::loseTip)
        .Field("targetIcon", &ScratchPage::targetIcon);
}

}  // namespace Movie::Draw
