#include <gtest/gtest.h>

#include <thread>

#include "tests/device/DeviceTestSupport.hpp"

namespace DeviceTest {
namespace {

TEST(Analytics, EveryLoggedEventIsOneJsonLineWithTimeMethodNameAndParameters) {
    InstalledHost device;
    const Json ad = {{"af_adrev_ad_type", "ad_common"}, {"af_currency", "CNY"}};
    struct Case {
        const char* method;
        std::vector<Json> params;
    } cases[] = {
        {"logEvent", {"af_ad_view", ad}},
        {"logEvent", {"cus_app_open", ""}},
        {"logAFEvent", {"af_ad_click"}},
        {"logAFEvent", {"af_ad_click", ad}},
        {"logUMEvent", {"cus_login", "label"}},
        {"logGADesignEvent", {"cus_level_sum", 3.5}},
        {"logInAppEvent", {"ostra_cash_out", Json{{"amount", 30}}, "wx"}},
        {"logAsCashOutUser", {}},
    };
    for (const Case& c : cases) {
        device.Call(1, c.method, c.params);
    }
    auto lines = ReadJsonLines(device.dir() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.method);
        std::vector<std::string> keys;
        for (const auto& [k, v] : lines[i].items()) {
            keys.push_back(k);
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"time", "method", "name", "parameters"}));
        EXPECT_EQ(lines[i]["time"].get<std::string>().size(), std::string("2026-12-29T23:08:11.123Z").size());
        EXPECT_EQ(lines[i]["method"], c.method);
        Json expectedParams = Json::array();
        for (size_t p = 1; p < c.params.size(); ++p) {
            expectedParams.push_back(c.params[p]);
        }
        EXPECT_EQ(lines[i]["name"], c.params.empty() ? Json("") : c.params[0]);
        EXPECT_EQ(lines[i]["parameters"], expectedParams);
    }
}

TEST(Analytics, EventsFromManyThreadsAreWholeLines) {
    InstalledHost device;
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&device, t] {
            for (int i = 0; i < kEach; ++i) {
                device.Call(1, "logEvent",
                            {std::string(1, 'e').append(std::to_string(t)),
                             Json{{"i", i}, {"pad", std::string(300, 'x')}}});
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    auto lines = ReadJsonLines(device.dir() / "analytics.jsonl");  // throws on a torn line
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kEach));
    std::map<std::string, int> next;
    for (const Json& line : lines) {
        std::string name = line["name"];
        EXPECT_EQ(line["parameters"][0]["i"], next[name]++) << "events of one thread keep their order";
    }
}

TEST(Analytics, ApiErrorsAreRecordedWithoutTheRequestBody) {
    InstalledHost device;
    device.Call(3, "addApiError",
                {"http://127.0.0.1:8080/api/user/info", "POST", "token=secret-token&x=1", "HTTP/1.1 500",
                 int64_t{500}});
    auto lines = ReadJsonLines(device.dir() / "api_errors.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["url"], "http://127.0.0.1:8080/api/user/info");
    EXPECT_EQ(lines[0]["method"], "POST");
    EXPECT_EQ(lines[0]["body_bytes"], 22);
    EXPECT_EQ(lines[0]["error"], "HTTP/1.1 500");
    EXPECT_EQ(lines[0]["response_code"], 500);
    EXPECT_EQ(lines[0].dump().find("secret"), std::string::npos);
}

}  // namespace
}  // namespace DeviceTest
