// The withdraw page of the "me" tab against the local server, headless on the test world.
// BM_WithdrawListRefresh: one rebuild of the amount list of 20 amounts (the server's
// resource folder is a copy of the shipped one whose withdraw table adds ten regular
// amounts to the shipped ten; the amounts fetched, the rows built, the layout rebuilt a
// frame later); the counter frames_after_reply is the frames from the one in which the
// rows were built to the one in which the layout was rebuilt (target: at most 3).
// BM_LotterySpinFrame: one frame of the main screen while the wheel's chase light runs over
// it (target: 1 % of a 60 fps frame, 167 us); the light is started again whenever its four
// laps end.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/FrameLoop.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Lottery.hpp"
#include "game/Movie/Redeem/RegularWithdraw.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Redeem::UIWithDrawPage;
using Movie::Server::ServerManager;
using TestSupport::TestWorld;

constexpr size_t kAmounts = 20;

TestSupport::TestWorldOptions WithServer() {
    TestSupport::TestWorldOptions options;
    options.server = true;
    return options;
}

// A copy of the server's resource folder whose withdraw table lists `amounts` items: the
// shipped ones, then regular amounts of 400, 500... yuan. Removed with the object.
class ResourcesWithAmounts {
public:
    explicit ResourcesWithAmounts(size_t amounts)
        : m_dir(std::filesystem::temp_directory_path() /
                ("mq-withdraw-bench-" + std::to_string(::getpid()))) {
        const std::filesystem::path shipped = std::filesystem::path(MQ_SOURCE_DIR) / "server" / "data";
        std::filesystem::remove_all(m_dir);
        std::filesystem::copy(shipped, m_dir, std::filesystem::copy_options::recursive);
        nlohmann::json table = nlohmann::json::parse(std::ifstream(shipped / "withdraw_items.json"));
        nlohmann::json& items = table["withdraw_items"];
        for (int sku = static_cast<int>(items.size()) + 1; items.size() < amounts; ++sku) {
            const int yuan = 100 * (sku - 7);
            items.push_back({{"sku_id", sku},
                             {"type", 0},
                             {"price", yuan * 100},
                             {"describe", "累计答对200题可提现"},
                             {"min_right_answers", 200}});
        }
        std::ofstream(m_dir / "withdraw_items.json") << table.dump(2) << "\n";
    }
    ~ResourcesWithAmounts() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    ResourcesWithAmounts(const ResourcesWithAmounts&) = delete;
    ResourcesWithAmounts& operator=(const ResourcesWithAmounts&) = delete;
    const std::filesystem::path& Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

bool ListReady() {
    const UIWithDrawPage* page = UIWithDrawPage::Find();
    return page != nullptr && page->regularWithdraw && page->regularWithdraw->IsListReady();
}

// Logs in, loads the main screen and shows the "me" tab; the page, or nullptr.
UIWithDrawPage* OpenWithdrawTab(TestWorld& world) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    ServerManager::Token().Reload();
    ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
    Engine::Task<bool> init = ServerManager::Initialize();
    world.Await(init);
    Engine::Task<bool> login = ServerManager::LoginAsync();
    if (!world.Await(login) || !login.Result()) {
        return nullptr;
    }
    OrlinFramework::UI::UIManager::Instance();
    if (!world.LoadScene(Movie::SceneNames::Game)) {
        return nullptr;
    }
    world.RunUntil([] { return Movie::UI::CommonUIController::Existing() != nullptr; }, 5, "the main screen");
    Movie::UI::CommonUIController::Existing()->OnToogleClick("MeView");
    if (!world.RunUntil(ListReady, 10, "the withdraw list")) {
        return nullptr;
    }
    world.RunFor(0.5);
    return UIWithDrawPage::Find();
}

void BM_WithdrawListRefresh(benchmark::State& state) {
    const ResourcesWithAmounts resources(kAmounts);
    TestSupport::TestWorldOptions options = WithServer();
    options.serverResourceDir = resources.Dir();
    TestWorld world(options);
    UIWithDrawPage* page = OpenWithdrawTab(world);
    if (page == nullptr) {
        state.SkipWithError("the withdraw page did not open");
        return;
    }
    Movie::Redeem::RegularWithdraw& list = *page->regularWithdraw;
    int worstFrames = 0;
    size_t rows = 0;
    for (auto _ : state) {
        list.refreshList();
        int framesAfterReply = -1;
        while (!list.IsListReady()) {
            world.RunFrames(1);
            if (framesAfterReply >= 0 || !list.uIWithDrawItems.empty()) {
                ++framesAfterReply;
            }
        }
        worstFrames = std::max(worstFrames, framesAfterReply);
        rows = list.uIWithDrawItems.size();
    }
    state.counters["frames_after_reply"] = worstFrames;
    state.counters["rows"] = static_cast<double>(rows);
    if (rows != kAmounts) {
        state.SkipWithError("the list did not show every amount of the server");
    }
    ServerManager::Token().SetValue("");
}
BENCHMARK(BM_WithdrawListRefresh)->Unit(benchmark::kMillisecond);

void BM_LotterySpinFrame(benchmark::State& state) {
    TestWorld world(WithServer());
    UIWithDrawPage* page = OpenWithdrawTab(world);
    if (page == nullptr) {
        state.SkipWithError("the withdraw page did not open");
        return;
    }
    page->openLottery();
    world.RunUntil([] { return TestWorld::FindPage<Movie::Lottery>() != nullptr; }, 5, "the wheel");
    Movie::Lottery* wheel = TestWorld::FindPage<Movie::Lottery>();
    if (wheel == nullptr) {
        state.SkipWithError("the wheel did not open");
        return;
    }
    world.RunFor(0.5);
    Engine::FrameLoop& loop = Engine::FrameLoop::Instance();
    Engine::Task<TurntableLevel> chase = wheel->LotteryAni(1, 1, 10);
    for (auto _ : state) {
        if (chase.IsCompleted()) {
            chase = wheel->LotteryAni(1, 1, 10);
        }
        loop.Step(TestWorld::kFrameSeconds);
    }
    state.counters["cells_lit"] = wheel->LitSteps();
    ServerManager::Token().SetValue("");
}
BENCHMARK(BM_LotterySpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
