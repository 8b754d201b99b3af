/*
 * Checks how MovieModule fetches, holds and shows quiz questions by comparing three records: the
 * question in the module's currentInfo, the calls a recording view receives, and the server's
 * answer to a direct request. Shown and Held turn questions into the same strings the view writes,
 * so one vector comparison covers both content and call order. The fixtures build on each other:
 * the plain one starts the module, the trouble one then redirects the client to a failing server,
 * and a parameterised one runs a fetch per failure. Tests log in before the module starts and
 * clear the recorded calls before the step they measure. The last tests follow the module through
 * destruction, scene loads and a re-login.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/Relogin.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/AESUtils.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerClient.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/Movie/UIView/IQuestionView.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"
#include "tests/game/Movie/Server/GameServerFixture.hpp"
#include "tests/support/TestWorld.hpp"

// The question module against the local game server: a logged-in player, the module on
// an object with a quiz screen that writes down what it is asked to show.

namespace {

using GameServerTesting::GameServerTest;
using GameServerTesting::Json;
using Movie::LocalStorage;
using Movie::Server::QuestionInfo;
using Movie::Server::ServerManager;
using TestSupport::Require;

// Toasts are compared as whole strings. A question fetch that gets no usable reply raises
// kRetrying once per attempt and kNetwork at the end, so five attempts leave six toasts.
constexpr const char* kNetwork = "抱歉！网络出问题了。";
constexpr const char* kRetrying = "网络出问题了，正在尝试连接";

// Puts the comma in front of a text once something has been written, so {"a", "b"} gives "a,b" and
// an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) {
        out += (out.empty() ? "" : ",") + text;
    }
    return out;
}

// The calls a screen gets for a question, in the order the module makes them.
std::vector<std::string> Shown(const QuestionInfo& info) {
    // These formats have to match what RecordingView writes, character for character, because the
    // tests compare the two lists directly.
    return {"video " + info.video_url, "question " + info.question + " | " + info.point,
            "answers " + info.right_answer + " | " + Joined(info.error_answers)};
}

// A quiz screen that writes its calls into a list the test owns (it outlives the view).
class RecordingView final : public Engine::Behaviour, public Movie::UIView::IQuestionView {
public:
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

    void InitVideo(const std::string& url) override { calls->push_back("video " + url); }
    void InitQuestion(const std::string& question, const std::string& point) override {
        calls->push_back("question " + question + " | " + point);
    }
    void InitAnswer(const std::string& rightAnswer, const std::vector<std::string>& errorAnswers) override {
        calls->push_back("answers " + rightAnswer + " | " + Joined(errorAnswers));
    }
    // The guide check sees the question number it runs for.
    void InitGuide() override {
        // The counter is read at the moment of the call, so the entry proves whether the answer
        // had been counted before the guide check ran.
        calls->push_back("guide at question " + std::to_string(LocalStorage::ScbQuestionId().Value()));
    }
};

class MovieModuleTest : public GameServerTest {
public:
    // The quiz screen's object with its view and the module; the module starts (and
    // fetches) on the next frame.
    MovieModule& StartModule() {
        // The view goes onto the object before the module does, so the screen is already there
        // whenever the module looks for it.
        Engine::SceneObject* object = Engine::SceneObject::Create("MovieView");
        // Takes a share of the view's list, which keeps it readable after a test has destroyed the
        // object.
        calls = object->AddComponent<RecordingView>()->calls;
        module = object->AddComponent<MovieModule>();
        // The instance is set as soon as the component is added, before any frame has run.
        EXPECT_EQ(MovieModule::Instance(), module.Get());
        return *module;
    }
    // Starts the module and waits until it showed the first question.
    MovieModule& StartAndShowFirstQuestion() {
        MovieModule& started = StartModule();
        // One question makes three calls (clip, question, answers), so waiting for fewer could
        // return with the question half shown.
        EXPECT_TRUE(RunUntil([this] { return calls->size() >= 3; })) << "no question shown";
        return started;
    }
    // The server's questions as they are now, asked directly.
    static Movie::Server::QuestionResponse ServerQuestions() {
        const auto questions = Run(ServerManager::PostQuestionAsync());
        if (!questions) {
            // Throws because gtest's fatal assertions need a function returning void, and this one
            // returns the response.
            throw std::runtime_error("the server sent no question");
        }
        return *questions;
    }
    // What the module holds, as the screen would be shown it.
    static std::vector<std::string> Held(const MovieModule& movie) {
        // The single entry "no question" can't equal the three entries of a shown question, so a
        // module holding nothing fails the comparison with a readable message.
        return movie.currentInfo ? Shown(*movie.currentInfo) : std::vector<std::string>{"no question"};
    }
    std::string Counters() const {
        return "played=" + std::to_string(LocalStorage::ScbQuestionId().Value()) +
               " right=" + std::to_string(LocalStorage::ScbCorrectNum().Value());
    }
    int LoggedCount(Engine::LogType type, const std::string& text) const {
        const std::vector<std::string> lines = log.Of(type);
        // Compares whole log lines, so a text that is merely part of a longer line is not counted.
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    bool LoggedUnobserved(const std::string& text) const {
        // Both pieces have to be on the same line, so an unrelated unobserved exception next to a
        // matching ordinary one does not count.
        for (const std::string& line : log.Of(Engine::LogType::Exception)) {
            if (line.find("Unobserved task exception") != std::string::npos &&
                line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Null until StartModule runs. Tests that build the module's object themselves must leave it
    // alone.
    std::shared_ptr<std::vector<std::string>> calls;
    // A Ref instead of a plain pointer, because it reads as false once the module is destroyed,
    // and a test checks exactly that.
    Engine::Ref<MovieModule> module;
};

TEST_F(MovieModuleTest, OnItsFirstFrameTheModuleShowsTheServersCurrentQuestionWithItsClip) {
    LogIn();
    StartAndShowFirstQuestion();

    // No answer has been reported since the module's fetch, so the server still gives the same
    // current question.
    const Movie::Server::QuestionResponse server = ServerQuestions();
    const QuestionInfo& current = server.current_question_info;
    EXPECT_EQ(*calls, Shown(current));
    EXPECT_EQ(Held(*module), Shown(current));
    // rfind with start position 0 can match at the front alone, which makes this a prefix test.
    EXPECT_EQ(current.video_url.rfind(Services().StaticUrl("clips/"), 0), 0u) << current.video_url;
    EXPECT_FALSE(current.right_answer.empty());
    // With the right answer added, a question offers two or four choices.
    EXPECT_TRUE(current.error_answers.size() == 1 || current.error_answers.size() == 3);
    EXPECT_EQ(LoggedCount(Engine::LogType::Log, "movie module"), 1);
    EXPECT_TRUE(toasts.empty());
}

// The success popup's order: report the pass, fetch without showing, close, then show.
TEST_F(MovieModuleTest, AfterARightAnswerTheNextQuestionIsFetchedQuietlyAndShownAfterTheGuideCheck) {
    LogIn();
    MovieModule& movie = StartAndShowFirstQuestion();
    // Taken before the answer is reported, because reporting moves the server on and its next
    // question becomes the current one.
    const QuestionInfo next = ServerQuestions().next_question_info;
    // Guards the test itself: if both questions were alike, the checks below could not tell a
    // fetched question from the old one.
    ASSERT_NE(Shown(next), Held(movie));

    // Result 1 reports a right answer, which raises both counters from 0 to 1. A failed question
    // is reported as 2 and raises the played count alone.
    ASSERT_TRUE(Run(ServerManager::AnswerResultPost(1)));
    EXPECT_EQ(Counters(), "played=1 right=1");
    calls->clear();
    // With false the fetch replaces currentInfo but makes no call to the view; InitQuestionData
    // does the showing later.
    Run(movie.GetQuestionData(false));
    EXPECT_EQ(Held(movie), Shown(next));
    EXPECT_TRUE(calls->empty()) << "the screen keeps the old question until it is shown";

    movie.InitQuestionData();
    // The guide check has to come ahead of the three question calls, and it sees 1 because the
    // pass was counted before the new question is shown.
    std::vector<std::string> expected{"guide at question 1"};
    for (const std::string& call : Shown(next)) {
        expected.push_back(call);
    }
    EXPECT_EQ(*calls, expected);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(MovieModuleTest, OfTwoOverlappingFetchesTheOneThatCompletesLastIsKept) {
    LogIn();
    MovieModule& movie = StartAndShowFirstQuestion();
    // The first fetch's first attempt goes to a server that never answers; it gives up
    // after the client's (here short) time-out and asks the real server again.
    WebRequestTesting::SilentListener stalling;
    ServerManager::Client().timeouts.postSeconds = 1.5;
    const Movie::Server::ServerSettings real = ServerManager::Settings();
    Movie::Server::ServerSettings silent = real;
    silent.server_base_url = "http://127.0.0.1:" + std::to_string(stalling.port()) + "/prod";
    // The order of the next steps matters. The slow fetch starts while the silent address is set,
    // and restoring the real settings before the quick one starts sends both the quick fetch and
    // the slow one's second attempt to the real server.
    ServerManager::SetSettings(silent);
    Engine::Task<> slow = movie.GetQuestionData(false);
    ServerManager::SetSettings(real);
    Engine::Task<> quick = movie.GetQuestionData(false);
    Await(quick);
    // The quick fetch must finish inside the slow one's 1.5 s time-out. Otherwise the two would
    // not overlap and the test would show nothing about their order.
    ASSERT_FALSE(slow.IsCompleted()) << "the fetches overlap";
    const std::vector<std::string> first = Held(movie);

    // Without this step both fetches would bring the same question, and it would be impossible to
    // tell which result was kept.
    ASSERT_TRUE(Run(ServerManager::AnswerResultPost(1)));  // the server moves on meanwhile
    const QuestionInfo now = ServerQuestions().current_question_info;
    ASSERT_NE(Shown(now), first);
    // The longer limit leaves room for the 1.5 s time-out and the second attempt after it.
    Await(slow, 10);
    ASSERT_TRUE(slow.IsCompletedSuccessfully()) << ErrorOf(slow);
    EXPECT_EQ(Held(movie), Shown(now)) << "the fetch that completed last wins";
}

TEST_F(MovieModuleTest, AFailedQuestionIsReportedAndTheNextOneIsShownWithoutAGuideCheck) {
    LogIn();
    MovieModule& movie = StartAndShowFirstQuestion();
    const QuestionInfo next = ServerQuestions().next_question_info;
    calls->clear();

    // The flow reports the failure, fetches and shows by itself, so the test follows it through
    // the calls the view receives.
    movie.RefreshQuestion();
    ASSERT_TRUE(RunUntil([this] { return calls->size() >= 3; })) << "no next question shown";
    // Exactly the three question calls are expected; a guide check would add a fourth entry and
    // fail the comparison.
    EXPECT_EQ(*calls, Shown(next));
    EXPECT_EQ(Held(movie), Shown(next));
    EXPECT_EQ(Counters(), "played=1 right=0");
    // 2 is the result posted for a failed question, in contrast to the 1 posted for a right
    // answer.
    EXPECT_EQ(ServerManager::AnswerResultPostResult, 2);
    EXPECT_TRUE(toasts.empty());
}

// --- A fetch that brings no question ---

enum class Trouble { NetworkDown, RefusingServer, NoData, NoCurrentQuestion };

// One kind of failed fetch with what it should leave behind: the task's error, the number of
// request exchanges, and the toasts in the order they appear.
struct FetchFailure {
    const char* name;
    Trouble trouble;
    std::string error;
    int exchanges;
    std::vector<std::string> toasts;
};

// gtest finds this by argument-dependent lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const FetchFailure& c, std::ostream* os) {
    *os << c.name;
}

// The result becomes part of the test's name, so the names in the table must be unique and made of
// letters and digits.
std::string FailureName(const ::testing::TestParamInfo<FetchFailure>& param) {
    return param.param.name;
}

class MovieModuleTroubleTest : public MovieModuleTest {
public:
    // Every later call meets `trouble`: nothing listening, or a stand-in server that
    // answers every call alike.
    void Meet(Trouble trouble) {
        if (trouble == Trouble::NetworkDown) {
            TakeNetworkDown();
            return;
        }
        // The default reply is the refusal: its non-zero code ends a fetch at the first attempt.
        // The two branches below replace it with replies of code 0.
        std::string reply = R"({"code":20501,"message":"not now"})";
        if (trouble == Trouble::NoData) {
            reply = R"({"code":0,"message":"ok"})";
        } else if (trouble == Trouble::NoCurrentQuestion) {
            // The empty object is encrypted with the client's own payload key, so the reply gets
            // through decryption and the fetch fails on the missing question, not on an unreadable
            // payload.
            const auto data =
                ServerManager::AESUtils::AesEncrypt("{}", ServerManager::Settings().payload_key);
            reply = Json{{"code", 0}, {"message", "ok"}, {"data", *data}}.dump();
        }
        m_standIn = std::make_unique<WebRequestTesting::LoopbackServer>();
        const auto delay = std::chrono::duration<double>(replyDelaySeconds);
        // The handler runs on the server's side after Meet has returned, so it captures the reply
        // and the delay by value. The pattern covers each path under /prod, the prefix that is
        // also put into the settings below.
        m_standIn->server().Post(R"(/prod/.*)",
                                 [reply, delay](const httplib::Request&, httplib::Response& response) {
                                     std::this_thread::sleep_for(delay);
                                     response.set_content(reply, "application/json");
                                 });
        m_standIn->Start();
        Movie::Server::ServerSettings settings = ServerManager::Settings();
        settings.server_base_url = m_standIn->HttpUrl("/prod");
        ServerManager::SetSettings(settings);
    }
    double replyDelaySeconds = 0;  // how long the stand-in server takes to answer

    void TearDown() override {
        m_standIn.reset();
        MovieModuleTest::TearDown();
    }

private:
    std::unique_ptr<WebRequestTesting::LoopbackServer> m_standIn;
};

class FetchFailureTest : public MovieModuleTroubleTest, public ::testing::WithParamInterface<FetchFailure> {};

TEST_P(FetchFailureTest, FailsAndKeepsTheLastQuestionOnTheScreenAndInTheModule) {
    const FetchFailure& c = GetParam();
    LogIn();
    MovieModule& movie = StartAndShowFirstQuestion();
    // Kept for comparison: a failed fetch must leave currentInfo exactly as it was.
    const std::vector<std::string> first = Held(movie);
    calls->clear();
    toasts.clear();
    Meet(c.trouble);
    // Logging in and fetching the first question may have raised the counter, so it restarts here
    // to measure the failing fetch alone.
    exchanges = 0;

    // Asks for the question to be shown as well, so the empty call list below proves that the
    // failure comes before anything reaches the view.
    Engine::Task<> fetch = movie.GetQuestionData(true);
    Await(fetch);
    EXPECT_EQ(ErrorOf(fetch), c.error);
    EXPECT_EQ(Held(movie), first);
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(exchanges, c.exchanges);
    EXPECT_EQ(toasts, c.toasts);
}

// The rows fall into two groups. No connection, or code 0 without data, is tried five times with a
// toast each time and one at the end. A non-zero code, or data lacking the current question, ends
// after one exchange without a toast.
const FetchFailure kFetchFailures[] = {
    {"NetworkDown",
     Trouble::NetworkDown,
     "the server sent no question",
     5,
     {kRetrying, kRetrying, kRetrying, kRetrying, kRetrying, kNetwork}},
    {"NonZeroCode", Trouble::RefusingServer, "the server sent no question", 1, {}},
    {"CodeZeroWithoutData",
     Trouble::NoData,
     "the server sent no question",
     5,
     {kRetrying, kRetrying, kRetrying, kRetrying, kRetrying, kNetwork}},
    {"DataWithoutTheCurrentQuestion",
     Trouble::NoCurrentQuestion,
     "the server's reply holds no current question",
     1,
     {}},
};
INSTANTIATE_TEST_SUITE_P(Servers, FetchFailureTest, ::testing::ValuesIn(kFetchFailures), FailureName);

// --- The fail popup's close action in trouble: the network popup offers the retry ---

bool NetworkPopupOpen() {
    return TestSupport::TestWorld::FindPage<Movie::UI::UINetworkPopup>() != nullptr;
}

TEST_F(MovieModuleTroubleTest, WhenTheFailedQuestionCannotBeReportedNoNextQuestionIsFetched) {
    // Called for its effect of bringing up the UI manager, which the network popup needs; the
    // result is not used.
    OrlinFramework::UI::UIManager::Instance();
    LogIn();
    MovieModule& movie = StartAndShowFirstQuestion();
    const std::vector<std::string> first = Held(movie);
    calls->clear();
    toasts.clear();
    Meet(Trouble::NetworkDown);
    exchanges = 0;

    movie.RefreshQuestion();
    ASSERT_TRUE(RunUntil(NetworkPopupOpen)) << "no retry offered";
    // The condition is never met, so this simply runs frames for 0.2 s.
    RunUntil([] { return false; }, 0.2);  // a fetch, if one were started, would show in the count
    EXPECT_EQ(exchanges, 5) << "five report attempts and no fetch";
    // A failed report shows the closing toast alone, unlike a question fetch, which also shows one
    // per attempt.
    EXPECT_EQ(toasts, std::vector<std::string>{kNetwork});
    EXPECT_EQ(Held(movie), first);
    EXPECT_TRUE(calls->empty());
}

TEST_F(MovieModuleTroubleTest, WhenTheServerRefusesTheReportTheModuleStillAsksItForTheQuestion) {
    OrlinFramework::UI::UIManager::Instance();
    LogIn();
    MovieModule& movie = StartAndShowFirstQuestion();
    const std::vector<std::string> first = Held(movie);
    calls->clear();
    Meet(Trouble::RefusingServer);
    exchanges = 0;

    // A refusal is still a reply, so the report ends after one attempt and the flow goes on to the
    // fetch. That is refused too, and its failure opens the popup. With the network down the flow
    // stops at the report instead.
    movie.RefreshQuestion();
    ASSERT_TRUE(RunUntil(NetworkPopupOpen)) << "no retry of the fetch offered";
    EXPECT_EQ(LoggedCount(Engine::LogType::Error,
                          "The next question could not be fetched: the server sent no question"),
              1);
    EXPECT_FALSE(LoggedUnobserved(""));
    EXPECT_EQ(exchanges, 2) << "the report, then the question";
    EXPECT_EQ(LoggedCount(Engine::LogType::Warning,
                          "The server did not record the failed question; fetching the current one"),
              1);
    EXPECT_EQ(Held(movie), first);
    EXPECT_TRUE(calls->empty());
}

// --- The module's own object ---

// The reply comes after the module's object went: the flow must not touch the module.
TEST_F(MovieModuleTroubleTest, AModuleDestroyedWhileItFetchesStopsQuietly) {
    LogIn();
    // The delay opens a window of 0.3 s in which the request is out and its reply is not yet back;
    // the object is destroyed inside it.
    replyDelaySeconds = 0.3;
    Meet(Trouble::RefusingServer);
    exchanges = 0;
    int responses = 0;
    // Declared after the counter it refers to, so it disconnects before that counter goes out of
    // scope.
    Engine::ScopedConnection counting =
        ServerManager::onResponse.Connect([&responses](bool) { ++responses; });
    StartModule();
    ASSERT_TRUE(RunUntil([this] { return exchanges > 0; })) << "the module did not start its fetch";
    // Confirms that the destruction below really happens in the middle of the fetch and not after
    // it.
    ASSERT_EQ(responses, 0);
    Engine::Destroy(module->sceneObject());

    ASSERT_TRUE(RunUntil([&responses] { return responses > 0; }));
    // The reply has just arrived; a few more frames let the rest of the flow run, so that a wrong
    // access to the module would show in the log.
    RunUntil([] { return false; }, 0.1);
    EXPECT_FALSE(module);
    EXPECT_TRUE(calls->empty());
    EXPECT_TRUE(log.Of(Engine::LogType::Exception).empty()) << log.All();
}

TEST_F(MovieModuleTest, WithoutAQuizScreenTheModuleKeepsTheQuestionAndSaysWhyItCannotShowIt) {
    LogIn();
    // The module on an object of its own, no screen on it.
    MovieModule* movie = Engine::SceneObject::Create("MovieView")->AddComponent<MovieModule>();
    ASSERT_EQ(MovieModule::Instance(), movie);
    // Before the fetch there is no question to show, and after it there is no screen to show it
    // on. Both cases throw the same type, here and at the end of the test.
    EXPECT_THROW(movie->InitQuestionData(), std::logic_error) << "no question yet";

    // Nobody awaits the fetch the module starts by itself, so its exception surfaces as an
    // unobserved one in the log.
    ASSERT_TRUE(RunUntil([this] { return LoggedUnobserved("no quiz screen"); }));
    EXPECT_EQ(movie->movieView(), nullptr);
    // The question is stored before the attempt to show it, so it is still held although showing
    // failed.
    EXPECT_EQ(Held(*movie), Shown(ServerQuestions().current_question_info));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("has no quiz screen beside it"), std::string::npos) << log.Errors()[0];
    EXPECT_THROW(movie->InitQuestionData(), std::logic_error);
}

// The module lives with the scene that brought it: a screen around it is not kept alive
// across scene loads, and the next scene's module takes over.
TEST_F(MovieModuleTest, TheModuleGoesWithItsSceneAndNoScreenAroundItSurvivesASceneLoad) {
    LogIn();
    // The main screen's shape: a canvas root with the quiz tab under it carrying the module.
    Engine::SceneObject* root = Engine::SceneObject::Create("Canvas");
    Engine::SceneObject* tab = Engine::SceneObject::Create("MovieView");
    // The module sits on a child here, so a module that kept its root alive across loads would
    // keep the whole canvas, which the check on screen would catch.
    tab->transform()->SetParent(root->transform());
    const Engine::Ref<MovieModule> first(tab->AddComponent<MovieModule>());
    ASSERT_EQ(MovieModule::Instance(), first.Get());
    const Engine::Ref<Engine::SceneObject> screen(root);

    ASSERT_TRUE(World().LoadScene("SceneGraphSample"));
    World().RunFrames(2);
    EXPECT_FALSE(screen) << "the screen went with its scene";
    EXPECT_FALSE(first);
    // Asking for the instance looks one up and does not create it, so null is the right answer
    // between two modules.
    EXPECT_EQ(MovieModule::Instance(), nullptr) << "none is made without a scene that brings one";

    const Engine::Ref<MovieModule> next(
        Engine::SceneObject::Create("MovieView")->AddComponent<MovieModule>());
    EXPECT_EQ(MovieModule::Instance(), next.Get()) << "the next scene's module is the instance";
}

TEST_F(MovieModuleTest, AReloginBringsAFreshMainScreenWhoseModuleShowsTheQuestion) {
    LogIn();
    LocalStorage::IsPrivacyAgree().SetValue(true);
    OrlinFramework::UI::UIManager::Instance();
    // Returns the view only when it accepts an answer, which serves as the sign that a question is
    // fully on screen. It stays null while the view is absent or still preparing.
    const auto questionShown = [] {
        auto* view = Engine::FindObjectOfType<Movie::UIView::MovieView>();
        return view != nullptr && view->AcceptsAnswer() ? view : nullptr;
    };
    ASSERT_TRUE(World().LoadScene(Movie::SceneNames::Game));
    ASSERT_TRUE(World().RunUntil([&] { return questionShown() != nullptr; }, 10.0, "the first main screen"));
    // Refs to the first view and module let the test see them go; comparing plain pointers would
    // prove nothing once the objects are destroyed.
    const Engine::Ref<Movie::UIView::MovieView> firstView(questionShown());
    const Engine::Ref<MovieModule> firstModule(MovieModule::Instance());
    ASSERT_TRUE(firstModule);

    Movie::ReloadStartScene();
    // The scene has the same name before and after the re-login, so the name alone would match at
    // once. Requiring the first view to be gone makes the wait last until the new screen stands.
    ASSERT_TRUE(World().RunUntil(
        [&] {
            return Engine::SceneManager::GetActiveScene().name() == Movie::SceneNames::Game && !firstView &&
                   questionShown() != nullptr;
        },
        30.0, "the main screen after the re-login"));
    EXPECT_FALSE(firstModule) << "the old module went with its scene";
    // Exactly one module may exist; a leftover from the first scene would make it two.
    EXPECT_EQ(Engine::FindObjectsOfType<MovieModule>().size(), 1u);
    const MovieModule& fresh = Require(MovieModule::Instance(), "the new module");
    const Movie::UIView::MovieView& screen = Require(questionShown(), "the new quiz tab");
    EXPECT_EQ(fresh.sceneObject(), screen.sceneObject());
    EXPECT_NE(fresh.movieView(), nullptr);
    EXPECT_TRUE(fresh.currentInfo) << "the new module fetched the question";
    EXPECT_TRUE(log.Of(Engine::LogType::Exception).empty()) << log.All();
}

}  // namespace
