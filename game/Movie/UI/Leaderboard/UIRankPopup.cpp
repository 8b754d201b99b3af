/*
 * Shows a finished ranking result and lets the player withdraw its prize. OnCreate takes the
 * status from the passed response and dresses the card for it; from then on _status decides what
 * the get and close buttons do. With a prize, the get button leads through WeChat binding, the
 * withdrawal call and a toast, while the close button first opens a confirm box. OnClose then
 * starts the report to the server and calls onPopupClose.
 */
#include "game/Movie/UI/Leaderboard/UIRankPopup.hpp"

#include <any>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace Movie::UI::Leaderboard {
namespace {

using OrlinFramework::UI::UIExtensionReactive;
using Server::ServerManager;

void SetActive(Engine::Component* part, bool active) {
    if (part != nullptr) {
        part->sceneObject()->SetActive(active);
    }
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) {
        t->SetText(value);
    }
}

}  // namespace

void UIRankPopup::Awake() {
    UIBasePage::Awake();
    // A button missing from the template is logged and skipped, so the remaining ones are still
    // wired.
    const auto wire = [this](const Engine::Ref<Engine::Button>& button, const char* name,
                             std::function<void()> onClick) {
        if (Engine::Button* b = button.Get()) {
            UIExtensionReactive::AddButtonClickListenner(b, std::move(onClick), this, 0.5f);
        } else {
            Engine::Log::Error(std::string("UIRankPopup: the template has no ") + name);
        }
    };
    wire(closeBtn, "closeBtn", [this] { OnCloseClick(); });
    wire(getBtn, "getBtn", [this] { OnClickGetBtn(); });
    wire(okBtn, "okBtn", [this] { OnClosePopupOKClick(); });
    wire(cancleBtn, "cancleBtn", [this] { OnClosePopupCancleClick(); });
}

void UIRankPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    if (objects.empty()) {
        return;
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. On this and
    // the empty-argument return _status is left alone; at its initial 0 the get button merely
    // closes the popup.
    const auto* info = std::any_cast<Server::RankPopupInfoResponse>(&objects[0]);
    if (info == nullptr) {
        Engine::Log::Warning("UIRankPopup: the argument is not a ranking result; the popup shows none");
        return;
    }
    _status = info->status;
    // Place 0 stands for no place, so the line is emptied rather than showing a rank of 0.
    SetText(rankingText, info->ranking == 0
                             ? std::string()
                             : Engine::Format("第 <color=#FFF664>{0}</color> 名", info->ranking));
    SetText(infoText, Engine::Format("连续答对：<color=#FFC944>{0}</color>\n<color=#869EF8>{1}</color>",
                                     info->continuous_right_count, info->rank_date));
    switch (_status) {
        case kStatusNotRanked:
            SetText(getBtnText, "关闭");
            SetText(descText, "很遗憾!距离上榜只需连续答对2道题目");
            break;
        case kStatusRanked:
            SetText(getBtnText, "关闭");
            SetText(descText,
                    Engine::Format("很遗憾!距离获奖只需再连续答对{0}道题目", info->need_right_count));
            break;
        // The one status that changes the layout: the description gives way to the art, and the
        // card takes kPrizeHeight while keeping its width.
        case kStatusPrize: {
            SetText(getBtnText, "领取");
            SetActive(descText.Get(), false);
            if (Engine::SceneObject* art = prizeArt.Get()) {
                art->SetActive(true);
            }
            if (Engine::Image* title = titleImg.Get()) {
                title->SetSprite(titleCongratsSprite);
            }
            // popupRect is declared as a plain Transform, and only a RectTransform has a size to
            // set. If it is unset or of another kind the cast gives null and the card keeps its
            // height.
            if (auto* card = dynamic_cast<Engine::RectTransform*>(popupRect.Get())) {
                card->SetSizeDelta({card->sizeDelta().x, kPrizeHeight});
            }
            break;
        }
        // Only the button label is set here; the description keeps the text it already had.
        case kStatusWithdrawn:
            SetText(getBtnText, "关闭");
            break;
        default:
            break;
    }
}

void UIRankPopup::OnClickGetBtn() {
    CollectAsync().Forget();
}

Engine::Task<> UIRankPopup::CollectAsync() {
    return Collect(Engine::Ref<UIRankPopup>(this));
}

Engine::Task<> UIRankPopup::Collect(Engine::Ref<UIRankPopup> self) {
    if (self->_status != kStatusPrize) {
        self->Close();
        co_return;
    }
    // A second tap while the first collection runs would only ask the server again.
    if (self->m_Collecting) {
        co_return;
    }
    // Set before the first await, so a tap that comes while the binding window or the server call
    // is pending finds it and returns.
    self->m_Collecting = true;
    // The destructor clears the flag on each way out below, early returns and exceptions included,
    // so the button works again afterwards. It goes through a Ref because the page may be
    // destroyed before the coroutine ends.
    struct Done {
        Engine::Ref<UIRankPopup> page;
        ~Done() {
            if (UIRankPopup* p = page.Get()) {
                p->m_Collecting = false;
            }
        }
    } done{self};

    // A withdrawal needs a bound account, so an unbound player is first sent to the binding
    // window, and the coroutine waits until that window closes.
    if (!ServerManager::IsBind()) {
        try {
            Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> open =
                OrlinFramework::UI::UIManager::Instance()->OpenUIAsync<OrlinFramework::UI::UIBasePage>(
                    kLinkWeChatPath, nullptr, Engine::Args{});
            const Engine::Ref<OrlinFramework::UI::UIBasePage> window = co_await open;
            if (OrlinFramework::UI::UIBasePage* w = window.Get()) {
                Engine::Task<> closed = w->WaitForClose();
                co_await closed;
            }
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("UIRankPopup: the WeChat binding window did not open: ") +
                                 e.what());
        }
        // The window's closing does not tell whether the player bound the account, so the state is
        // asked again. If still unbound, the collection ends without a toast and the prize status
        // stays, leaving the player free to tap again.
        if (!ServerManager::IsBind() || self.Get() == nullptr) {
            co_return;
        }
    }

    std::pair<int32_t, std::optional<Server::RankWithDrawResponse>> reply;
    try {
        Engine::Task<std::pair<int32_t, std::optional<Server::RankWithDrawResponse>>> call =
            ServerManager::RankWithDraw();
        reply = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("UIRankPopup: the prize withdrawal failed: ") + e.what());
        Common::UIToastPopup::Show("抱歉，网络出问题了");
        co_return;
    }
    // Resolved again because the page may have gone during the call. The success toast below does
    // not depend on it: the withdrawal has gone through even if the popup is no longer there.
    UIRankPopup* page = self.Get();
    if (reply.first == 0) {
        // The response body is optional even with code 0; without it the toast shows an amount of
        // 0.
        Common::UIToastPopup::Show(WithdrawnToast(reply.second ? reply.second->withdraw_cash : 0));
        if (page != nullptr) {
            // Changed before Close, so a late tap on the get button no longer finds a prize to
            // withdraw, and a late tap on the close button does not open the confirm box.
            page->_status = kStatusWithdrawn;
            SetText(page->getBtnText, "关闭");
            page->Close();
        }
        co_return;
    }
    // A refusal leaves the status and the page as they are, so the prize can be tried again. An
    // empty text means the code has no message, and no toast is shown.
    if (const std::string toast = RefusalToast(reply.first); !toast.empty()) {
        Common::UIToastPopup::Show(toast);
    }
}

std::string UIRankPopup::WithdrawnToast(int32_t fen) {
    // The division is done in float to keep the part below one yuan: 1250 fen become 12.5 yuan,
    // where integer division would give 12.
    const float yuan = OrlinFramework::Utility::FloorFloatLastTwoPlace(static_cast<float>(fen) / 100.0f);
    return Engine::Format("成功提现{0}元", yuan);
}

std::string UIRankPopup::RefusalToast(int32_t code) {
    switch (code) {
        case 20201:
            return "未绑定微信";
        case 20204:
            return "达到今日提现上限";
        case 20205:
            return "账号异常";
        case 20206:
            return "未实名认证";
        case 20207:
            return "非法用户";
        default:
            return {};
    }
}

// Asks only while the prize is still open; after a withdrawal the status has changed and the page
// closes directly. A template without confirmPopup also closes directly, so the button still
// works.
void UIRankPopup::OnCloseClick() {
    if (_status == kStatusPrize) {
        if (Engine::SceneObject* confirm = confirmPopup.Get()) {
            confirm->SetActive(true);
            return;
        }
    }
    Close();
}

// Confirms giving up the prize. It calls Close rather than OnCloseClick, which would see the
// unchanged prize status and open the box again.
void UIRankPopup::OnClosePopupOKClick() {
    Close();
}

void UIRankPopup::OnClosePopupCancleClick() {
    if (Engine::SceneObject* confirm = confirmPopup.Get()) {
        confirm->SetActive(false);
    }
}

void UIRankPopup::OnClose() {
    UIBasePage::OnClose();
    // Started without waiting, so onPopupClose below does not depend on the server's answer.
    TellServerClosed().Forget();
    if (onPopupClose) {
        onPopupClose();
    }
}

// Static and free of page members, so it can finish after the page is gone. A refusal or an
// exception is only logged and the report is not repeated.
Engine::Task<> UIRankPopup::TellServerClosed() {
    try {
        Engine::Task<int32_t> call = ServerManager::RankPopupClose();
        const int32_t code = co_await call;
        if (code != 0) {
            Engine::Log::Warning(
                Engine::Format("UIRankPopup: the server refused the popup's close ({0})", code));
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("UIRankPopup: the server was not told of the close: ") + e.what());
    }
}

void RegisterUIRankPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIRankPopup>("Movie.UI.Leaderboard.UIRankPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("titleImg", &UIRankPopup::titleImg)
        .Field("closeBtn", &UIRankPopup::closeBtn)
        .Field("getBtn", &UIRankPopup::getBtn)
        .Field("getBtnText", &UIRankPopup::getBtnText)
        .Field("rankingText", &UIRankPopup::rankingText)
        .Field("infoText", &UIRankPopup::infoText)
        .Field("descText", &UIRankPopup::descText)
        .Field("confirmPopup", &UIRankPopup::confirmPopup)
        .Field("okBtn", &UIRankPopup::okBtn)
        .Field("cancleBtn", &UIRankPopup::cancleBtn)
        .Field("popupRect", &UIRankPopup::popupRect)
        .Field("prizeArt", &UIRankPopup::prizeArt)
        .Field("titleCongratsSprite", &UIRankPopup::titleCongratsSprite);
}

}  // namespace Movie::UI::Leaderboard
