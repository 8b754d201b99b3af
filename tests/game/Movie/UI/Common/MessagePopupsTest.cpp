#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/Movie/UI/Common/UIBindPopup.hpp"
#include "game/Movie/UI/Common/UIRemindPopup.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UI::Common::UIBindPopup;
using Movie::UI::Common::UIBindType;
using Movie::UI::Common::UIRemindPopup;
using TestSupport::TestWorld;

class MessagePopupsTest : public ::testing::Test {
protected:
    template <class Page>
    Page& Await(Engine::Task<Engine::Ref<Page>>& open) {
        EXPECT_TRUE(world.Await(open));
        return TestSupport::Require(open.Result().Get(), "the page");
    }
    template <class Page>
    static std::string Message(Page& page) {
        return page.MessageLbl ? page.MessageLbl->text() : "<no label>";
    }

    TestWorld world;
};

TEST_F(MessagePopupsTest, ConfirmingAReminderRunsItsActionThenCloses) {
    auto open = UIRemindPopup::Show("今日提现次数已用完");
    UIRemindPopup& page = Await(open);
    EXPECT_EQ(Message(page), "今日提现次数已用完");
    std::vector<bool> closedWhenRun;
    page.OnConfirmAction = [&] { closedWhenRun.push_back(page.IsClosed()); };
    world.RunFor(0.3);

    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UIRemindPopup/Content/ConfirmBtn"));
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::Find("UIRoot/Canvas_Popup/UIRemindPopup") == nullptr; },
                               1.0, "the reminder to close"));
    EXPECT_EQ(closedWhenRun, std::vector<bool>{false}) << "the action runs once, before the close";
}

TEST_F(MessagePopupsTest, AReminderWithoutAnActionJustCloses) {
    auto open = UIRemindPopup::Show("");
    Await(open);
    world.RunFor(0.3);
    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UIRemindPopup/Content/ConfirmBtn"));
    EXPECT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIRemindPopup>() == nullptr; }, 1.0,
                               "the reminder to close"));
}

TEST_F(MessagePopupsTest, TheFirstArgumentIsTheMessageAndAnythingButTextShowsNone) {
    struct Case {
        const char* what;
        Engine::Args args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"text", {std::string("邀请好友一起答题")}, "邀请好友一起答题"},
        {"a literal", {"好友已助力"}, "好友已助力"},
        {"a number", {42}, ""},
        {"nothing", {}, ""},
        {"an empty value", {std::any()}, ""},
    };
    auto& manager = *OrlinFramework::UI::UIManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto remind = manager.OpenUIAsync<UIRemindPopup>(UIRemindPopup::kPath, nullptr, c.args);
        EXPECT_EQ(Message(Await(remind)), c.message);
        auto bind = manager.OpenUIAsync<UIBindPopup>(UIBindPopup::kPath, nullptr, c.args);
        EXPECT_EQ(Message(Await(bind)), c.message);
    }
}

TEST_F(MessagePopupsTest, TheBindTypeSetsTheMessageOfThatAccount) {
    auto open = UIBindPopup::Show("请先绑定账号");
    UIBindPopup& page = Await(open);
    EXPECT_EQ(page.BindType(), UIBindType::Alipay);
    EXPECT_EQ(Message(page), "请先绑定账号") << "opening alone keeps the caller's message";
    ASSERT_NE(page.UserThumb.Get(), nullptr);
    ASSERT_NE(page.AppIcon.Get(), nullptr);

    page.SetBindType(UIBindType::Wechat);
    EXPECT_EQ(page.BindType(), UIBindType::Wechat);
    EXPECT_EQ(Message(page), "邀请者需先绑定微信");
    page.SetBindType(UIBindType::Alipay);
    EXPECT_EQ(Message(page), "邀请者需先绑定支付宝");
}

TEST_F(MessagePopupsTest, TheBindingNoticeClosesWithItsButton) {
    auto open = UIBindPopup::Show("邀请者需先绑定微信");
    Await(open);
    world.RunFor(0.3);
    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UIBindPopup/Content/CloseBtn"));
    EXPECT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIBindPopup>() == nullptr; }, 1.0,
                               "the notice to close"));
}

}  // namespace
