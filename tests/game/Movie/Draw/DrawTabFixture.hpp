#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Input.hpp"
#include "game/Config/CardItem.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Draw/CardRandom.hpp"
#include "game/Movie/Draw/CardScratcher.hpp"
#include "game/Movie/Draw/ScratchPage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/Movie/UIView/DrawView.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "server/src/economy/scratch/scratch_card_store.h"
#include "server/src/economy/scratch/scratch_period.h"
#include "server/src/storage/statement.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace DrawTesting {

inline constexpr const char* kDrawView = "Canvas/MainScreen/Views/DrawView";
inline constexpr const char* kDrawTabButton = "Canvas/MainScreen/DownBar/DrawViewBtn";

// Draws given by the test: values in order (then the last again), and the low end of
// every whole-number range, so an outcome is fixed by the values alone.
class ScriptedCardRandom final : public Movie::Draw::CardRandom {
public:
    explicit ScriptedCardRandom(std::vector<float> values) : m_values(std::move(values)) {}
    float Value() override {
        const float v = m_values.at(std::min(m_next, m_values.size() - 1));
        ++m_next;
        return v;
    }
    int Range(int minInclusive, int maxExclusive) override {
        return rangeOffset < maxExclusive - minInclusive ? minInclusive + rangeOffset : minInclusive;
    }
    int rangeOffset = 0;

private:
    std::vector<float> m_values;
    size_t m_next = 0;
};

// A logged-in player on the main screen with the card table loaded, against the local
// server; the draw tab is one tap away.
class DrawTabTest : public GameServerTesting::GameServerTest {
public:
    void SetUp() override {
        GameServerTest::SetUp();
        LogIn();
        Run(ConfigManager::Instance().Parse());
    }
    void TearDown() override {
        Movie::Draw::CardRandom::Set(nullptr);
        GameServerTest::TearDown();
    }

    void OpenMainScreen() {
        OrlinFramework::UI::UIManager::Instance();
        auto load =
            Engine::SceneManager::LoadSceneAsync(Movie::SceneNames::Game, Engine::LoadSceneMode::Single);
        ASSERT_TRUE(World().RunUntil([&] { return load->isDone(); }, 5.0, "the game scene"));
        ASSERT_TRUE(World().RunUntil([] { return Movie::UI::CommonUIController::Existing() != nullptr; }, 5.0,
                                     "the main screen"));
    }
    Movie::UIView::DrawView& View() {
        return TestSupport::Require(
            TestSupport::Require(TestSupport::TestWorld::Find(kDrawView), "the draw view")
                .GetComponent<Movie::UIView::DrawView>(),
            "DrawView");
    }
    Movie::Draw::ScratchPage& Page() {
        return TestSupport::Require(View().scratchPage.Get(), "the scratch page");
    }
    // Taps the draw tab and waits for its card list.
    void OpenDrawTab() {
        OpenMainScreen();
        ASSERT_TRUE(World().Tap(kDrawTabButton));
        ASSERT_TRUE(World().RunUntil([this] { return !View().cardList.empty(); }, 10.0, "the card list"));
    }
    std::vector<CardItem*> Cards() {
        std::vector<CardItem*> cards;
        for (const auto& card : View().cardList) {
            if (Engine::SceneObject* object = card.Get()) {
                cards.push_back(object->GetComponent<CardItem>());
            }
        }
        return cards;
    }
    // This period's cards of the player on the server, in this order, the first free (as
    // the server's first list of a period would grant them, with kinds the test chooses).
    void GrantOnServer(const std::vector<int>& kinds) {
        const int64_t player = Player();
        ASSERT_NE(player, 0);
        const int64_t now = ServerClock().NowSeconds();
        const std::string period = QuizServer::ScratchPeriodOf(Services().timeZone, now).Key();
        Services().database.Write([&](QuizServer::Transaction& tx) {
            for (size_t i = 0; i < kinds.size(); ++i) {
                QuizServer::ScratchCardStore::Grant(tx, player, period, static_cast<int>(i), kinds[i], i == 0,
                                                    now);
            }
            return 0;
        });
    }
    // The player's ledger rows on the server as "currency delta reason", oldest first.
    std::vector<std::string> LedgerRows() {
        const int64_t player = Player();
        return Services().database.Read([player](QuizServer::Transaction& tx) {
            std::vector<std::string> rows;
            QuizServer::Statement q = tx.Prepare(
                "SELECT currency, delta, reason FROM ledger_entries WHERE player_id = ? ORDER BY id");
            q.BindAll(player);
            while (q.Step()) {
                rows.push_back(q.Text(0) + " " + std::to_string(q.Int(1)) + " " + q.Text(2));
            }
            return rows;
        });
    }
    // Fixes the outcome of the next card opened.
    std::shared_ptr<ScriptedCardRandom> Script(std::vector<float> values) {
        auto random = std::make_shared<ScriptedCardRandom>(std::move(values));
        Movie::Draw::CardRandom::Set(random);
        return random;
    }

    // A finger stroke over a scratch area, in its normalised coordinates (from its
    // lower-left corner), through the input as a player's: down, moves, up.
    void Stroke(Movie::Draw::CardScratcher& area, Engine::Vector2 from, Engine::Vector2 to, int steps = 8) {
        const Engine::RectTransform& mask = TestSupport::Require(area.mask.Get(), "the area's mask");
        const Engine::Vector2 centre = Engine::Input::ScreenCenterOf(&mask);
        const float w = mask.rect().width;
        const float h = mask.rect().height;
        auto screen = [&](Engine::Vector2 p) {
            return Engine::Vector2{centre.x + (p.x - 0.5f) * w, centre.y + (p.y - 0.5f) * h};
        };
        Engine::Input::SimulatePointerDown(screen(from));
        World().RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Engine::Input::SimulatePointerMove(
                screen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
            World().RunFrames(1);
        }
        Engine::Input::SimulatePointerUp(screen(to));
        World().RunFrames(2);
    }
    // Horizontal strokes across the whole area until it reads less than half covered.
    void ScratchAway(Movie::Draw::CardScratcher& area) {
        for (float v : {0.85f, 0.65f, 0.45f, 0.25f, 0.05f}) {
            if (area.Progress() < 0.5f) {
                return;
            }
            Stroke(area, {-0.05f, v}, {1.05f, v});
        }
    }
    static bool MaskShown(const Movie::Draw::CardScratcher& area) {
        const Engine::RectTransform* mask = area.mask.Get();
        return mask != nullptr && mask->sceneObject()->activeInHierarchy();
    }
    // Names of the analytics events the device host recorded, once each in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& line : Analytics()) {
            const std::string name = line.value("name", "");
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
        return names;
    }
    bool Recorded(const std::string& name) const {
        const std::vector<std::string> names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

}  // namespace DrawTesting
