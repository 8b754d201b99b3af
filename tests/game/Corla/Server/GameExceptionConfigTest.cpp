/*
 * Runs one table of cases through the synchronous and the awaitable calls of GameExceptionConfig
 * and checks who gets to see an error, and in what order. For each case a default handler is
 * installed in the wanted mode, and the action and handlers add their names to a shared trace as
 * they run. The joined trace, the error that escapes and the growth of the exception log are then
 * compared with the row. The config object is shared by the whole process, so handlers are cleared
 * between cases and when the fixture ends.
 */
#include "game/Corla/Server/GameExceptionConfig.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/task/Delay.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Corla::Server::GameExceptionConfig;

// An exception_ptr cannot be read directly, so the error is thrown again and caught here. The
// pointer must not be null, which std::rethrow_exception does not allow.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(not a std::exception)";
    }
}

// What the default handler says: unset, "handled", "not handled", or it throws itself.
enum class Default { Unset, Handles, Declines, Throws };
// What the caller's handler does: absent, runs, or throws itself.
enum class Handler { Absent, Runs, Throws };

class GameExceptionConfigTest : public ::testing::Test {
protected:
    // The installed handlers capture this fixture, so they must not stay behind in the shared
    // object once it is gone.
    ~GameExceptionConfigTest() override {
        // The policy is one for the whole process.
        Config().m_defaultExceptionHandle = nullptr;
        Config().m_asyncDefaultExceptionHandle = nullptr;
    }
    static GameExceptionConfig& Config() { return GameExceptionConfig::Instance(); }

    // Installs a default handler of each form that records what it saw.
    void InstallDefault(Default mode) {
        // Leaves whatever is installed in place, so callers clear the handlers first.
        if (mode == Default::Unset) {
            return;
        }
        Config().m_defaultExceptionHandle = [this, mode](const std::exception_ptr& e) {
            // Recorded before the throw, so the trace shows the call even when the handler itself
            // breaks.
            trace.push_back("default(" + MessageOf(e) + ")");
            if (mode == Default::Throws) {
                throw std::runtime_error("default broke");
            }
            return mode == Default::Handles;
        };
        // The error is taken by value because it is read after the wait, when a reference might no
        // longer be valid. The captures live in the stored function object, which therefore has to
        // outlast the running task.
        Config().m_asyncDefaultExceptionHandle = [this, mode](std::exception_ptr e) -> Engine::Task<bool> {
            Engine::Task<> frame = Engine::NextFrame();
            co_await frame;
            trace.push_back("default(" + MessageOf(e) + ")");
            if (mode == Default::Throws) {
                throw std::runtime_error("default broke");
            }
            co_return mode == Default::Handles;
        };
    }
    // A step that waits a frame, records itself and then fails with `error` when given.
    Engine::Task<> Step(std::string name, std::string error = {}) {
        // Both texts are taken by value, as they are used only after this wait. The frame's delay
        // also makes order visible: a step that was started but not awaited would be missing from
        // the trace or out of place.
        Engine::Task<> frame = Engine::NextFrame();
        co_await frame;
        trace.push_back(name);
        if (!error.empty()) {
            throw std::runtime_error(error);
        }
    }

    // Joins the steps with single spaces, as in "action finally"; no steps give an empty text.
    std::string Trace() const {
        std::string text;
        for (const std::string& step : trace) {
            text += (text.empty() ? "" : " ") + step;
        }
        return text;
    }

    TestSupport::TestWorld world;
    std::vector<std::string> trace;
};

struct Case {
    const char* what;
    bool actionFails;
    Default defaultHandler;
    Handler handler;
    const char* trace;       // of the synchronous form; the awaitable form adds " finally"
    const char* propagated;  // the error the call ends with, "" for none
    bool logged;             // the action's error went to the log
};

// In the row where the default declines, the action throws, the default returns false, the handler
// then receives the same error, and nothing escapes or is logged. The log is expected only where
// neither the default nor a handler took the error. An error thrown by a handler or by the default
// goes on to the caller.
const Case kCases[] = {
    {"success runs nothing else", false, Default::Handles, Handler::Runs, "action", "", false},
    {"no default: the handler gets the error", true, Default::Unset, Handler::Runs,
     "action handler(action broke)", "", false},
    {"the default handles it", true, Default::Handles, Handler::Runs, "action default(action broke)", "",
     false},
    {"the default declines", true, Default::Declines, Handler::Runs,
     "action default(action broke) handler(action broke)", "", false},
    {"no handler at all: logged", true, Default::Unset, Handler::Absent, "action", "", true},
    {"declined and no handler: logged", true, Default::Declines, Handler::Absent,
     "action default(action broke)", "", true},
    {"a throwing handler propagates", true, Default::Unset, Handler::Throws, "action handler(action broke)",
     "handler broke", false},
    {"a throwing default propagates", true, Default::Throws, Handler::Runs, "action default(action broke)",
     "default broke", false},
};

TEST_F(GameExceptionConfigTest, ExcuteFollowsThePolicyTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        Config().m_defaultExceptionHandle = nullptr;
        Config().m_asyncDefaultExceptionHandle = nullptr;
        InstallDefault(c.defaultHandler);
        // The log is not emptied between cases, so only growth beyond this count belongs to the
        // current one.
        const size_t errorsBefore = world.Logged(Engine::LogType::Exception).size();
        // Left empty for Handler::Absent, which is how the call is told that there is no handler.
        std::function<void(const std::exception_ptr&)> handler;
        if (c.handler != Handler::Absent) {
            handler = [this, &c](const std::exception_ptr& e) {
                trace.push_back("handler(" + MessageOf(e) + ")");
                if (c.handler == Handler::Throws) {
                    throw std::runtime_error("handler broke");
                }
            };
        }
        // Stays empty when nothing escapes, which matches the "" in the table.
        std::string propagated;
        try {
            Config().Excute(
                [this, &c] {
                    trace.push_back("action");
                    if (c.actionFails) {
                        throw std::runtime_error("action broke");
                    }
                },
                handler);
        } catch (const std::exception& e) {
            propagated = e.what();
        }
        EXPECT_EQ(Trace(), c.trace);
        EXPECT_EQ(propagated, c.propagated);
        EXPECT_EQ(world.Logged(Engine::LogType::Exception).size() > errorsBefore, c.logged);
    }
    trace.clear();
    // With no action the synchronous call does nothing at all. The awaitable form differs: it
    // reports the missing action to the handler, as the last test shows.
    Config().Excute(nullptr, [this](const std::exception_ptr&) { trace.push_back("handler"); });
    EXPECT_EQ(Trace(), "");
}

TEST_F(GameExceptionConfigTest, AsyncExcuteFollowsThePolicyTableAndAlwaysRunsFinallyLast) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        Config().m_defaultExceptionHandle = nullptr;
        Config().m_asyncDefaultExceptionHandle = nullptr;
        InstallDefault(c.defaultHandler);
        const size_t errorsBefore = world.Logged(Engine::LogType::Exception).size();
        std::function<Engine::Task<>(const std::exception_ptr&)> handler;
        if (c.handler != Handler::Absent) {
            handler = [this, &c](const std::exception_ptr& e) {
                // The message is built before Step() first waits, so the reference to the error is
                // not needed afterwards.
                return Step("handler(" + MessageOf(e) + ")",
                            c.handler == Handler::Throws ? "handler broke" : "");
            };
        }
        Engine::Task<> run =
            Config().AsyncExcute([this, &c] { return Step("action", c.actionFails ? "action broke" : ""); },
                                 handler, [this] { return Step("finally"); });
        // Waits for the end of the task, failed or not: the rows with a throwing handler or
        // default must get past here to have their error checked below.
        ASSERT_TRUE(world.Await(run));
        // "finally" is expected in the rows that end with an error too, for example "action
        // handler(action broke) finally".
        EXPECT_EQ(Trace(), std::string(c.trace) + " finally");
        // An error that escapes is kept in the task and not thrown from the call, so it is read
        // from there.
        EXPECT_EQ(run.IsFaulted() ? MessageOf(run.Exception()) : "", c.propagated);
        EXPECT_EQ(world.Logged(Engine::LogType::Exception).size() > errorsBefore, c.logged);
    }
}

TEST_F(GameExceptionConfigTest, AsyncExcuteOfAValueGivesTheActionsOrTheHandlersValue) {
    const auto value = [this](bool fails) {
        // Copies the flag, because the outer call has already returned by the time this runs.
        return [this, fails]() -> Engine::Task<int> {
            Engine::Task<> step = Step("action", fails ? "action broke" : "");
            co_await step;
            co_return 7;
        };
    };
    // -1 differs from the action's 7 and from the 0 of a default value, so the result alone tells
    // where it came from.
    const auto handler = [](const std::exception_ptr&) -> Engine::Task<int> { co_return -1; };
    struct ValueCase {
        const char* what;
        bool fails;
        Default defaultHandler;
        int expected;
    };
    // When the default handles the error, neither the action nor the handler supplies a value, so
    // the task yields 0 for int.
    const ValueCase cases[] = {
        {"success", false, Default::Unset, 7},
        {"the handler's value", true, Default::Declines, -1},
        {"handled by the default: a default value", true, Default::Handles, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        Config().m_asyncDefaultExceptionHandle = nullptr;
        InstallDefault(c.defaultHandler);
        // The last argument is a null finally step, which the call accepts.
        Engine::Task<int> run = Config().AsyncExcute<int>(value(c.fails), handler, nullptr);
        ASSERT_TRUE(world.Await(run));
        EXPECT_EQ(run.Result(), c.expected);
    }
    // No action: the handler hears of it, and finally still runs.
    Config().m_asyncDefaultExceptionHandle = nullptr;
    trace.clear();
    // The default was cleared above, so the error that AsyncExcute makes for the missing action
    // goes straight to the handler.
    Engine::Task<> none = Config().AsyncExcute(
        nullptr, [this](const std::exception_ptr& e) { return Step("handler(" + MessageOf(e) + ")"); },
        [this] { return Step("finally"); });
    ASSERT_TRUE(world.Await(none));
    EXPECT_EQ(Trace(), "handler(AsyncExcute was given no action to run) finally");
}

}  // namespace
