/*
 * Pins down the Utility helpers by calling them directly and comparing results with fixed values:
 * time stamps, number text, base64, MD5, random strings, device ids and subclass names. Most tests
 * are pure input and output tables. The device and Android id tests also change process-wide
 * engine state (platform, current activity, registered Java classes), and put back or clear the
 * platform, activity and class they set. The fake Java classes answer in a chain: the activity
 * hands out the resolver, and the settings class checks that it gets that same resolver back. The
 * subclass tests fill the shared ClassRegistry, where a base has to be registered before its
 * children.
 */
#include "game/OrlinFramework/Utility.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/crypto/bytes.h"
#include "engine/platform/Application.hpp"
#include "engine/platform/Java.hpp"
#include "engine/platform/JavaInstance.hpp"
#include "game/OrlinFramework/ClassRegistry.hpp"
#include "tests/engine/core/ScopedTimeZone.hpp"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using OrlinFramework::Utility;

TEST(UtilityTest, UnixTimeStampsConvertToAndFromUtcInstants) {
    const DateTime fiveSeconds(1970, 1, 1, 0, 0, 5, 0, DateTimeKind::Utc);
    EXPECT_EQ(Utility::Epoch(), DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Utility::Epoch().Kind(), DateTimeKind::Utc);

    struct Case {
        DateTime time;
        int32_t seconds;
    };
    // The conversion truncates toward zero: half a second before the epoch is -0.5 s and gives 0,
    // where flooring would give -1. The last two rows are the exact ends of int32_t, 2147483647
    // and -2147483648 seconds from the epoch.
    const Case cases[] = {
        {fiveSeconds, 5},
        {DateTime(1970, 1, 1, 0, 0, 5, 999, DateTimeKind::Utc), 5},          // the fraction is dropped
        {DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), 0},     // toward zero, not down
        {DateTime(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc), 1714564800},  // a server time of the game
        {DateTime(2038, 1, 19, 3, 14, 7, 0, DateTimeKind::Utc), std::numeric_limits<int32_t>::max()},
        {DateTime(1901, 12, 13, 20, 45, 52, 0, DateTimeKind::Utc), std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(c.time), c.seconds) << c.time.ToString();
    }
    // The argument's type picks the unit: an int32_t is read as seconds, an int64_t as
    // milliseconds. So 5 and int64_t{5000} name the same instant, and a caller who widens a
    // seconds value without multiplying by 1000 lands on a different time.
    for (const int32_t seconds : {0, 5, 1714564800, -86400}) {
        const DateTime fromSeconds = Utility::UnixTimeStampToDateTime(seconds);
        EXPECT_EQ(fromSeconds.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(fromSeconds), seconds);
        EXPECT_EQ(Utility::UnixTimeStampToDateTime(int64_t{seconds} * 1000), fromSeconds) << seconds;
    }
    EXPECT_EQ(Utility::UnixTimeStampToDateTime(int64_t{5000}), fiveSeconds);
    // Unlike the way back to seconds, the millisecond overload keeps the fraction: 5999 is 5 s
    // plus 999 ms.
    EXPECT_EQ(Utility::UnixTimeStampToDateTime(int64_t{5999}), fiveSeconds.AddMilliseconds(999));
}

TEST(UtilityTest, ALocalTimeIsTakenToUtcBeforeItIsCounted) {
    // POSIX zone strings give the offset to add to local time to reach UTC, so the minus sign
    // means east of Greenwich.
    const Engine::Testing::ScopedTimeZone zone("CST-8");  // UTC+8, no daylight saving
    const DateTime localEight(1970, 1, 1, 8, 0, 5, 0, DateTimeKind::Local);
    EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(localEight), 5);
    // A time of unspecified kind is treated as local: 08:00:05 minus eight hours is 5 seconds
    // after the epoch. Reading it as UTC would give 28805.
    EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(localEight.SpecifyKind(DateTimeKind::Unspecified)), 5);
    EXPECT_EQ(Utility::UnixTimeStampToDateTime(5).ToLocalTime().Hour(), 8);
}

TEST(UtilityTest, TimesBeyondTheRangesAreErrorsNotWrappedValues) {
    // One second past each end of int32_t. Together with the two limit rows of the first test this
    // fixes the accepted range exactly.
    EXPECT_THROW(Utility::DateTimeToUnixTimeStamp(DateTime(2038, 1, 19, 3, 14, 8, 0, DateTimeKind::Utc)),
                 std::out_of_range);
    EXPECT_THROW(Utility::DateTimeToUnixTimeStamp(DateTime(1901, 12, 13, 20, 45, 51, 0, DateTimeKind::Utc)),
                 std::out_of_range);
    EXPECT_THROW(Utility::UnixTimeStampToDateTime(std::numeric_limits<int64_t>::max()), std::out_of_range);
    // Year 1 starts at -62135596800000 ms, so this value is one millisecond too early for a
    // DateTime.
    EXPECT_THROW(Utility::UnixTimeStampToDateTime(int64_t{-62135596800001}), std::out_of_range);
}

TEST(UtilityTest, GetNumberWithDotAlwaysShowsTwoDecimalsRoundedHalfAwayFromZero) {
    struct Case {
        float number;
        const char* text;
    };
    // Rounding works on the short decimal form of the float, not on its exact binary value: 1.005f
    // is stored slightly below 1.005 yet gives 1.01. About seven significant digits survive, so
    // 123456.78f becomes 123456.8 and is then padded to 123456.80. 0.125f is an exact tie and goes
    // up to 0.13, where rounding to even would give 0.12. A negative number that rounds to zero
    // loses its sign, and very large or small values must not show an exponent.
    const Case cases[] = {
        {12.5f, "12.50"}, {0.0f, "0.00"},      {1999 / 100.0f, "19.99"},  {0.125f, "0.13"},
        {1.005f, "1.01"}, {-3.456f, "-3.46"},  {-0.001f, "0.00"},         {0.004f, "0.00"},
        {0.005f, "0.01"}, {99.999f, "100.00"}, {123456.78f, "123456.80"}, {1e10f, "10000000000.00"},
        {3e-9f, "0.00"},
    };
    for (const Case& c : cases) {
        // The flag makes no difference to the text for these inputs, so both values share one
        // table.
        EXPECT_EQ(Utility::GetNumberWithDot(c.number, false), c.text) << c.number;
        EXPECT_EQ(Utility::GetNumberWithDot(c.number, true), c.text) << c.number;
    }
}

TEST(UtilityTest, FloorFloatLastTwoPlaceDropsEverythingAfterTheSecondDecimal) {
    // Flooring goes toward negative infinity, so -1.231 becomes -1.24 and not -1.23. 0.29f is
    // stored slightly below 0.29; flooring its exact value times 100 would give 28 and so 0.28,
    // which the third row rules out.
    const std::pair<float, float> cases[] = {
        {1.239f, 1.23f}, {1.23f, 1.23f}, {0.29f, 0.29f}, {5.0f, 5.0f}, {0.009f, 0.0f}, {-1.231f, -1.24f},
    };
    for (auto [number, floored] : cases) {
        EXPECT_EQ(Utility::FloorFloatLastTwoPlace(number), floored) << number;
    }
}

TEST(UtilityTest, Base64RoundTripsAnyTextChineseIncluded) {
    // Lengths 0 to 3 cover the empty text and each padding case: one byte ends in two equals
    // signs, two bytes in one, three bytes in none.
    for (const char* text : {"", "a", "ab", "abc", "token=xyz&id=42", "电影答题", "提现 0.30 元 🎬"}) {
        EXPECT_EQ(Utility::Base64Dncode(Utility::Base64Encode(text)), text) << text;
    }
    EXPECT_EQ(Utility::Base64Encode("电影答题"), "55S15b2x562U6aKY");
}

TEST(UtilityTest, Base64DncodeReplacesIllFormedUtf8AndRejectsNonBase64) {
    // The bad byte becomes U+FFFD, whose UTF-8 form is EF BF BD, so the result stays valid UTF-8
    // instead of failing.
    EXPECT_EQ(Utility::Base64Dncode("/w=="), "\xEF\xBF\xBD");        // a lone 0xFF byte
    // The input decodes to E4 B8 AD, a whole character, and then E5, the first byte of a
    // three-byte sequence that never continues. The good part is kept and the stray byte is
    // replaced.
    EXPECT_EQ(Utility::Base64Dncode("5Lit5Q=="), "中\xEF\xBF\xBD");  // a cut-off character
    EXPECT_THROW(Utility::Base64Dncode("not base64!"), Engine::Crypto::CryptoError);
}

TEST(UtilityTest, GetMd5HashIsTheLowerCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(Utility::GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utility::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Utility::GetMd5Hash("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

TEST(UtilityTest, GetRandomStringOfDigitsCanDrawEveryDigitNineIncluded) {
    std::set<char> seen;
    for (int i = 0; i < 500; ++i) {
        // The flags are digits, lower case, upper case and special characters, in that order,
        // followed by the custom characters.
        const std::string s = Utility::GetRandomString(6, true, false, false, false, "");
        ASSERT_EQ(s.size(), 6u);
        for (char c : s) {
            ASSERT_TRUE(c >= '0' && c <= '9') << s;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 10u);  // 3000 draws: a missing digit would be a bug, not bad luck
}

TEST(UtilityTest, GetRandomStringDrawsFromTheChosenSetsAndWholeCustomCharacters) {
    struct Case {
        bool num, low, upp, spe;
        const char* custom;
        std::string allowed;
    };
    // Custom characters are added to the chosen sets and do not replace them, as the last row
    // shows.
    const Case cases[] = {
        {false, true, false, false, "", "abcdefghijklmnopqrstuvwxyz"},
        {false, false, true, false, "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {false, false, false, true, "", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
        {true, false, false, false, "xy", "0123456789xy"},
    };
    for (const Case& c : cases) {
        const std::string s = Utility::GetRandomString(200, c.num, c.low, c.upp, c.spe, c.custom);
        ASSERT_EQ(s.size(), 200u);
        // This proves only that nothing outside the allowed set appears, not that each allowed
        // character can be drawn.
        EXPECT_EQ(s.find_first_not_of(c.allowed), std::string::npos) << s;
    }
    // The length counts characters, not bytes: 50 characters of three UTF-8 bytes each make 150
    // bytes.
    const std::string chinese = Utility::GetRandomString(50, false, false, false, false, "电影");
    ASSERT_EQ(chinese.size(), 150u);  // three bytes a character, never a split one
    for (size_t i = 0; i < chinese.size(); i += 3) {
        const std::string c = chinese.substr(i, 3);
        EXPECT_TRUE(c == "电" || c == "影") << i;
    }
}

TEST(UtilityTest, GetRandomStringOfLengthZeroIsEmptyAndImpossibleRequestsThrow) {
    // Length zero needs no character to draw from, so the same empty choice that throws for length
    // 3 is accepted here.
    EXPECT_EQ(Utility::GetRandomString(0, false, false, false, false, ""), "");
    EXPECT_THROW(Utility::GetRandomString(3, false, false, false, false, ""), std::invalid_argument);
    EXPECT_THROW(Utility::GetRandomString(-1, true, true, true, true, ""), std::invalid_argument);
}

TEST(UtilityTest, GetDeviceIdIsTheEngineIdentifierMarkedOffAndroid) {
    Engine::Application::SetDeviceUniqueIdentifier("device-7f3a");
    // Expects the bare identifier, so Android must be the platform in force when the test starts;
    // the last line restores it for the tests that follow.
    EXPECT_EQ(Utility::GetDeviceId(), "device-7f3a");
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Utility::GetDeviceId(), "device-7f3afa52a");
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
}

// The Java side of a phone: an activity with a content resolver, and the secure settings.
struct FakeResolver : Engine::JavaInstance {
    FakeResolver() : JavaInstance("android.content.ContentResolver") {}
};
struct FakeActivity : Engine::JavaInstance {
    explicit FakeActivity(Engine::JavaObject resolver) : JavaInstance("android.app.Activity") {
        // The lambda holds its own copy of the resolver handle, so the answer does not depend on
        // the caller's variable.
        Method("getContentResolver",
               [resolver](const Engine::JavaArgs&) { return Engine::JavaValue(resolver); });
    }
};
struct FakeSecureSettings : Engine::JavaHostClass {
    explicit FakeSecureSettings(Engine::JavaObject resolver)
        : JavaHostClass("android.provider.Settings$Secure") {
        Method("getString", [resolver](const Engine::JavaArgs& args) {
            // Compares against the very resolver the activity handed out. A call with another
            // resolver or setting name gets a text that the test's comparison then shows.
            const bool ours = Engine::JavaArg<Engine::JavaObject>(args, 0, "getString") == resolver;
            const std::string& name = Engine::JavaArg<std::string>(args, 1, "getString");
            return Engine::JavaValue(ours && name == "android_id" ? "9774d56d682e549c" : "wrong question");
        });
    }
};

TEST(UtilityTest, GetAndroidIDAsksTheSecureSettingsThroughTheActivitysResolverAndLogsTheId) {
    const Engine::JavaObject resolver(std::make_shared<FakeResolver>());
    Engine::Java::SetCurrentActivity(Engine::JavaObject(std::make_shared<FakeActivity>(resolver)));
    auto settings = std::make_shared<FakeSecureSettings>(resolver);
    Engine::Java::RegisterClass(settings);
    std::vector<std::string> logged;
    // Declared after the vector it writes to by reference, so it is destroyed before that vector.
    Engine::ScopedConnection listening =
        Engine::Log::AddListener([&](const Engine::LogMessage& m) { logged.push_back(m.message); });

    EXPECT_EQ(Utility::GetAndroidID(), "9774d56d682e549c");
    EXPECT_EQ(logged, (std::vector<std::string>{"[EQ]Android id 9774d56d682e549c"}));

    // The activity stays set for the next call, so what makes it throw is the missing settings
    // class.
    Engine::Java::UnregisterClass(settings);
    EXPECT_THROW(Utility::GetAndroidID(), Engine::JavaException);  // no Java side: an error, not an empty id
    Engine::Java::SetCurrentActivity(Engine::JavaObject());
}

struct Page {
    virtual ~Page() = default;
};
struct Popup : Page {};
struct RewardPopup : Popup {};
struct Toast : Page {};
struct Unrelated {};

TEST(UtilityTest, GetSubClassNameListsDirectAndIndirectSubclassesInRegistrationOrder) {
    auto& registry = OrlinFramework::ClassRegistry::Instance();
    registry.Register<Page>("Page");
    registry.Register<Popup, Page>("Popup");
    registry.Register<RewardPopup, Popup>("RewardPopup");
    registry.Register<Toast, Page>("Toast");
    registry.Register<Unrelated>("Unrelated");

    // The class asked about is not in its own list. RewardPopup is found through Popup, although
    // it was registered with Popup as its base and not Page.
    EXPECT_EQ(Utility::GetSubClassName(typeid(Page)),
              (std::vector<std::string>{"Popup", "RewardPopup", "Toast"}));
    EXPECT_EQ(Utility::GetSubClassName(typeid(Popup)), (std::vector<std::string>{"RewardPopup"}));
    EXPECT_TRUE(Utility::GetSubClassName(typeid(Unrelated)).empty());
    // A second registration of the same class is refused, even when no base is given this time.
    EXPECT_THROW(registry.Register<Toast>("Toast"), std::logic_error);
}

struct Parentless {};
struct ChildOfUnregistered : Parentless {};

TEST(UtilityTest, AClassCannotBeRegisteredBeforeItsBase) {
    // The call sits in a lambda because the comma between the template arguments would otherwise
    // split the macro's argument in two.
    auto registerChild = [] {
        OrlinFramework::ClassRegistry::Instance().Register<ChildOfUnregistered, Parentless>(
            "ChildOfUnregistered");
    };
    EXPECT_THROW(registerChild(), std::logic_error);
}

}  // namespace
