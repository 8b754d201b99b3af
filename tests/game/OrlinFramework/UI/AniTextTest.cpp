/*
 * Steps the text-cycling component through simulated time and compares the label with an expected
 * sequence. Each case supplies the descriptions and the text expected after each round, covering
 * one, several and no descriptions.
 */
#include "game/OrlinFramework/UI/AniText.hpp"

#include <string>
#include <vector>

#include "engine/ui/Text.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

using OrlinFramework::UI::AniText;

struct CycleCase {
    std::vector<std::string> descriptions;
    // The text at first and after each further 0.55 s (intervals of 0.5 s).
    std::vector<std::string> shown;
};

class AniTextTest : public WidgetTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(AniTextTest, TheTextMovesToTheNextDescriptionOnceEachIntervalIsPassed) {
    const CycleCase c = GetParam();
    // The object stays inactive until the descriptions are set, so activation already finds them.
    SceneObject* o = MakeInactive("Loading", MakeCanvas()->transform(), {300, 60});
    auto* text = o->AddComponent<Text>();
    text->SetText("before");
    auto* ani = o->AddComponent<AniText>();
    ani->descriptions = c.descriptions;
    o->SetActive(true);
    EXPECT_EQ(text->text(), c.shown[0]);  // the first description at once
    for (size_t i = 1; i < c.shown.size(); ++i) {
        // A round lasts 0.45 + 0.1 = 0.55 s. The 0.05 s excess must be dropped at each change: if
        // it were carried over, round 3 would start with 0.10 s and the text would change before
        // this check.
        RunFor(0.45, 0.05);  // not yet past the interval
        EXPECT_EQ(text->text(), c.shown[i - 1]) << "interval " << i;
        FrameLoop::Instance().Step(0.1);
        EXPECT_EQ(text->text(), c.shown[i]) << "interval " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Descriptions, AniTextTest,
                         ::testing::Values(CycleCase{{"加载中"},
                                                     {"加载中", "加载中", "加载中", "加载中", "加载中"}},
                                           CycleCase{{".", "..", "..."}, {".", "..", "...", ".", ".."}},
                                           CycleCase{{}, {"before", "before", "before"}}),
                         [](const ::testing::TestParamInfo<CycleCase>& param) {
                             // The name comes from the list's size, and gtest needs unique names,
                             // so two cases of equal size would clash.
                             return std::to_string(param.param.descriptions.size()) + "Descriptions";
                         });

}  // namespace
}  // namespace WidgetTests
