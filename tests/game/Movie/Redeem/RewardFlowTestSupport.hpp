/*
 * Sets up a complete reward flow for tests: a local game server, a simulated device with ads, a
 * logged-in player and the loaded reward tiers. StartPlayer has to run first, since it fills the
 * redeem pointer and creates the player that the database helpers look up. After that a test acts
 * through the client and checks two independent records: the server's ledger, and the requests and
 * events the simulated device received.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AudioSystem.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "server/src/http/server.h"
#include "server/src/quiz/quiz_progress.h"
#include "server/src/services.h"
#include "tests/game/Movie/SDK/Ads/AdsPolicyTestSupport.hpp"

namespace RewardFlowTesting {

using AdsPolicyTesting::Json;

// A function, because the base class takes its options in the constructor's initialiser list,
// before the fixture's own body can set anything.
inline TestSupport::TestWorldOptions WithServer() {
    TestSupport::TestWorldOptions options;
    options.server = true;
    return options;
}

// One credit the server's books hold.
struct LedgerRow {
    std::string currency;
    int64_t delta = 0;
    std::string reason;
    // Lets a test compare a whole ledger as a vector of rows.
    bool operator==(const LedgerRow&) const = default;
};

inline void PrintTo(const LedgerRow& row, std::ostream* out) {
    *out << row.currency << " " << row.delta << " " << row.reason;
}

// A logged-in player against the local game server, on an Android device played by the
// device host (rewarded videos of 15 s that last 150 ms), with the reward module and the
// reward tiers loaded.
class RewardFlowTest : public AdsPolicyTesting::AdsPolicyTest {
protected:
    RewardFlowTest() : AdsPolicyTest(WithServer()) {
        Engine::AudioSystem::SetSilent(true);  // the collect sound touches no real device
    }

    // The steps build on each other: the device comes first, then the settings, the server sync,
    // the login and the tiers. It returns void because the ASSERT macros leave the function on
    // failure, and redeem is set in the last step.
    void StartPlayer(Json profile = Json::object()) {
        Movie::Data::PlayerData& player = Movie::Data::PlayerData::Instance();
        // PlayerData is one shared instance, so amounts left by an earlier test are reset here.
        player.Cash().SetValue(0);
        player.Coin().SetValue(0);
        StartDevice(std::move(profile), 0.01);
        using Movie::Server::ServerManager;
        ServerManager::Token().Reload();
        ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
        Engine::Task<bool> sync = ServerManager::Initialize();
        // Two conditions: the task must finish in time, and it must report success.
        ASSERT_TRUE(world.Await(sync) && sync.Result());
        Engine::Task<bool> login = ServerManager::LoginAsync();
        ASSERT_TRUE(world.Await(login) && login.Result());
        Engine::Task<> tiers = ConfigManager::Instance().Parse();
        ASSERT_TRUE(world.Await(tiers));
        ASSERT_FALSE(tiers.IsFaulted());
        // The SDK starts in the background, so ads can't be requested until this turns true.
        ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdsInitialized(); }, 5.0, "the SDK's start"));
        redeem = &TestSupport::Require(Movie::Redeem::RedeemController::Instance(), "the reward module");
    }
    void TearDown() override {
        // Runs while the server and the world still exist, so late replies are handled before
        // anything is taken apart.
        world.RunFor(0.2);  // replies still on their way
        Movie::Server::ServerManager::Token().SetValue("");
        AdsPolicyTest::TearDown();
    }

    QuizServer::Services& Services() { return world.Server()->GetServices(); }
    // The only player of the server's database.
    int64_t Player() {
        // Gives 0 when no player has been stored yet.
        return Services().database.Read([](QuizServer::Transaction& tx) {
            QuizServer::Statement q = tx.Prepare("SELECT id FROM players");
            return q.Step() ? q.Int(0) : int64_t{0};
        });
    }
    std::vector<LedgerRow> Ledger() {
        return Services().database.Read([](QuizServer::Transaction& tx) {
            std::vector<LedgerRow> rows;
            // Ordering by id returns the rows in the order they were entered, so tests can compare
            // them as a sequence.
            QuizServer::Statement q =
                tx.Prepare("SELECT currency, delta, reason FROM ledger_entries ORDER BY id");
            while (q.Step()) {
                rows.push_back({q.Text(0), q.Int(1), q.Text(2)});
            }
            return rows;
        });
    }
    // The player has answered `total` questions on the server.
    void SetServerAnswers(int64_t total) {
        // The id is fetched in a read of its own, before the write transaction begins.
        const int64_t player = Player();
        Services().database.Write([&](QuizServer::Transaction& tx) {
            // The counters are read first and saved whole, so the ones not set here keep their
            // values. Total and right are made equal, which means no wrong answers.
            QuizServer::QuizCounters counters = QuizServer::QuizProgress::Read(tx, player);
            counters.total = total;
            counters.right = total;
            QuizServer::QuizProgress::Save(tx, player, counters);
            return 0;
        });
    }
    // The names of the events the statistics received.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const std::string& event : Events()) {
            // An event's name is its text up to the first space; one without a space is kept
            // whole.
            names.push_back(event.substr(0, event.find(' ')));
        }
        return names;
    }
    bool EventSent(const std::string& name) const {
        const std::vector<std::string> names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    std::vector<Json> Shows() const {
        std::vector<Json> shows;
        for (const Json& request : AdRequests()) {
            // The first element of a request is its method name. The prefix test keeps calls such
            // as showRewardedVideo and drops those with other names, such as loads.
            if (request[0].get<std::string>().rfind("show", 0) == 0) {
                shows.push_back(request);
            }
        }
        return shows;
    }
    static std::string TextAt(const std::string& path) {
        Engine::SceneObject* object = TestSupport::TestWorld::Find(path);
        Engine::Text* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
        // A missing object or text returns a message with the path, so a failed comparison says
        // where it looked.
        return text != nullptr ? text->text() : "<no text at " + path + ">";
    }

    Movie::Redeem::RedeemController* redeem = nullptr;
};

}  // namespace RewardFlowTesting
