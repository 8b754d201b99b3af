// The quiz screen's guide schedule, run before each new question: spotlight guides on
// the challenge and clock-in buttons, the leaderboard walk-through at question 9 (the rank
// tab, then the player's own row once the board has loaded, then back to the quiz), and
// the challenge popup opened once for each milestone of right answers.

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/Game/Guide/GuideTypes.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/Movie/UIView/MovieViewPages.hpp"
#include "game/Movie/UIView/TaskView.hpp"
#include "game/Movie/UIView/ViewController.hpp"

namespace Movie::UIView {
namespace {

using Movie::Game::Guide::GuideDirection;
using Movie::Game::Guide::GuideObjectType;
using PageRef = Engine::Ref<OrlinFramework::UI::UIBasePage>;

constexpr std::array<int32_t, 4> kChallengeMilestones{14, 50, 100, 200};

// A spotlight guide with its six arguments, in the order its page reads them.
Engine::Task<PageRef> ShowGuide(GuideObjectType target, GuideDirection side, std::string text, float seconds,
                                bool autoClose) {
    Engine::Args args{target, side, std::move(text), seconds, autoClose, std::function<void()>()};
    return OpenQuizPage(MovieView::kGameGuidePath, std::move(args));
}

// Shows a guide and waits until it has closed; false when it did not open.
Engine::Task<bool> GuideAndWait(GuideObjectType target, GuideDirection side, std::string text, float seconds,
                                bool autoClose) {
    Engine::Task<PageRef> open = ShowGuide(target, side, std::move(text), seconds, autoClose);
    const PageRef page = co_await open;
    if (!page) {
        co_return false;
    }
    Engine::Task<> closed = page->WaitForClose();
    co_await closed;
    co_return true;
}

}  // namespace

void MovieView::InitGuide() {
    RunGuides(Engine::Ref<MovieView>(this)).Forget();
}

Engine::Task<> MovieView::RunGuides(Engine::Ref<MovieView> self) {
    const int32_t questionId = LocalStorage::ScbQuestionId().Value();
    if (questionId == 2) {
        ShowGuide(GuideObjectType::Challenge, GuideDirection::Left,
                  "达成目标关卡即可获取对应的红包奖励，最高可获得100元", 2.0f, false)
            .Forget();
    } else if (questionId == 7) {
        ShowGuide(GuideObjectType::Sign, GuideDirection::Left, "每天登陆打卡，会获得秒提现的红包，最高20元~",
                  2.0f, false)
            .Forget();
    } else if (questionId == 9) {
        // Only a touch while the board loads stops the schedule: the walk-through's last
        // guide sends the player back to the quiz tab, which hides and shows this view.
        Engine::Task<bool> rank = RankGuide(self);
        if (!co_await rank || !self) {
            co_return;  // the player went elsewhere: no auto-challenge either
        }
    }
    CheckAutoChallenge();
}

Engine::Task<bool> MovieView::RankGuide(Engine::Ref<MovieView> self) {
    const int32_t beaten = std::min(LocalStorage::AnswerComboCount() + 79, 99);
    Engine::Task<bool> rank =
        GuideAndWait(GuideObjectType::Rank, GuideDirection::Left,
                     Engine::Format("打败了{0}%的用户，快去排行榜看看吧~", beaten), 2.0f, false);
    const bool shown = co_await rank;
    if (!self) {
        co_return false;
    }
    if (!shown) {
        co_return true;  // no guide page: nothing for the player to interrupt
    }
    // From here a touch anywhere is the player going their own way (see Update).
    self->_isClickOther = false;
    self->_inRankMeGuide = true;
    Engine::Task<> loaded = Engine::WaitUntil(
        [self] { return !self || self->_isClickOther || LeaderboardData(); }, self->DestroyToken());
    co_await loaded;
    if (!self || self->_isClickOther) {
        co_return false;
    }
    self->_inRankMeGuide = false;
    const Server::RankMeInfo me = LeaderboardData()->self_info;
    Engine::Task<bool> row =
        GuideAndWait(GuideObjectType::RankSelf, GuideDirection::Left,
                     Engine::Format("恭喜,当前排名第{0},保持当前排名,明日可领取奖励{1}元红包", me.ranking,
                                    me.reward_cash / 100),
                     2.0f, true);
    if (!co_await row || !self) {
        co_return static_cast<bool>(self);
    }
    Engine::Task<bool> back =
        GuideAndWait(GuideObjectType::Movie, GuideDirection::Right, "点击返回答题页面", 0.75f, false);
    co_await back;
    co_return static_cast<bool>(self);
}

const Server::RankTodayInfoResponse* MovieView::LeaderboardData() {
    ViewController* views = ViewController::Instance();
    const auto* task = views != nullptr ? dynamic_cast<const TaskView*>(views->taskView.Get()) : nullptr;
    const UI::Leaderboard::UILeaderboard* board = task != nullptr ? task->leaderboard.Get() : nullptr;
    return board != nullptr && board->data() ? &*board->data() : nullptr;
}

void MovieView::CheckAutoChallenge() {
    const int32_t correct = LocalStorage::ScbCorrectNum().Value();
    if (std::find(kChallengeMilestones.begin(), kChallengeMilestones.end(), correct) ==
        kChallengeMilestones.end()) {
        return;
    }
    const std::string key = Engine::Format("AutoChallenge{0}", correct);
    if (Engine::PlayerPrefs::GetInt(key, 0) != 0) {
        return;
    }
    Engine::PlayerPrefs::SetInt(key, 1);
    if (UI::CommonUIController* bars = UI::CommonUIController::Instance()) {
        bars->OnClickChallengeBtn();
    }
}

}  // namespace Movie::UIView
