/*
 * Tests the bridge through which game code calls Java-style classes that are implemented in C++. A
 * host class is registered by name, JavaClass looks it up and calls its static methods, and
 * JavaObject calls methods on the instances it gets back. Arguments and results travel as
 * JavaValue and are checked against the type asked for. Failures arrive as a JavaException whose
 * text begins with the Java exception's name. Proxies turn the direction round: the Java side
 * calls a listener that the game wrote.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/platform/Java.hpp"
#include "engine/platform/JavaInstance.hpp"
#include "engine/platform/JavaProxy.hpp"

namespace Engine {
namespace {

// A host object with one method per result type.
class Calculator : public JavaInstance {
public:
    Calculator() : JavaInstance("com.example.Calculator") {
        // JavaArg does the checking: a missing argument or one of another type throws, with the
        // method name passed here used in the message.
        Method("add", [](const JavaArgs& a) {
            return JavaValue(JavaArg<int32_t>(a, 0, "add") + JavaArg<int32_t>(a, 1, "add"));
        });
        // Without arguments it returns an empty JavaValue, which the tests read as a Java null.
        Method("echo", [](const JavaArgs& a) { return a.empty() ? JavaValue() : a[0]; });
        // An ordinary C++ exception, to show that the bridge turns it into a
        // java.lang.RuntimeException naming class and method.
        Method("fail", [](const JavaArgs&) -> JavaValue { throw std::runtime_error("disk full"); });
    }
};

// The static side of the same Java name: create hands out a new Calculator on each call.
class CalculatorClass : public JavaHostClass {
public:
    CalculatorClass() : JavaHostClass("com.example.Calculator") {
        Method("create", [](const JavaArgs&) { return JavaValue(std::make_shared<Calculator>()); });
        Method("version", [](const JavaArgs&) { return JavaValue("1.2"); });
    }
};

// The class registry is shared by the whole process, so each test registers its own class object
// and takes it out again.
class JavaBridge : public ::testing::Test {
protected:
    void SetUp() override { Java::RegisterClass(m_class); }
    void TearDown() override { Java::UnregisterClass(m_class); }
    std::shared_ptr<CalculatorClass> m_class = std::make_shared<CalculatorClass>();
};

// Returns the text of the JavaException that the call throws. Exceptions of other types pass
// through and fail the test.
template <class F>
std::string JavaErrorOf(F&& call) {
    try {
        call();
    } catch (const JavaException& e) {
        return e.what();
    }
    return "no exception";
}

TEST_F(JavaBridge, StaticAndInstanceMethodsAnswerWithTheirTypes) {
    JavaClass cls("com.example.Calculator");
    EXPECT_EQ(cls.CallStatic<std::string>("version"), "1.2");
    JavaObject calc = cls.CallStatic<JavaObject>("create");
    ASSERT_FALSE(calc.IsNull());
    EXPECT_EQ(calc.ClassName(), "com.example.Calculator");
    EXPECT_EQ(calc.Call<int32_t>("add", 2, 40), 42);
    EXPECT_EQ(calc.Call<int64_t>("add", 2, 40), 42);  // int widens to long
    EXPECT_EQ(calc.Call<std::string>("echo", "text"), "text");
    EXPECT_EQ(calc.Call<bool>("echo", true), true);
    EXPECT_EQ(calc.Call<float>("echo", 1.5f), 1.5f);
    // 2 to the power 40 does not fit into 32 bits, so a value cut to int on the way would show.
    EXPECT_EQ(calc.Call<int64_t>("echo", int64_t{1} << 40), int64_t{1} << 40);
    EXPECT_EQ(calc.Call<std::string>("echo"), "");  // a null String
    EXPECT_TRUE(calc.Call<JavaObject>("echo").IsNull());
    // Call without a result type drops whatever the method returns.
    calc.Call("echo", "ignored result");
}

TEST(JavaBridgeErrors, AClassNoHostInstalledIsClassNotFound) {
    // The lookup happens in the constructor, so no method call is needed to get the error.
    EXPECT_EQ(JavaErrorOf([] { JavaClass("com.ostra.helper.channel.Missing"); }),
              "java.lang.ClassNotFoundException: com.ostra.helper.channel.Missing");
}

TEST_F(JavaBridge, CallFailuresArriveAsJavaExceptionsOfTheirKind) {
    JavaClass cls("com.example.Calculator");
    JavaObject calc = cls.CallStatic<JavaObject>("create");
    // A wrong result type counts as a missing method, since in Java's native lookup the return
    // type is part of the signature. A wrong or missing argument is an IllegalArgumentException
    // instead, and its index counts from 0. The lambdas refer to cls and calc, which outlive the
    // table.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* expected;
    } cases[] = {
        {"unknown static method", [&] { cls.CallStatic("reset"); },
         "java.lang.NoSuchMethodError: com.example.Calculator.reset"},
        {"unknown instance method", [&] { calc.Call<int32_t>("multiply", 2, 3); },
         "java.lang.NoSuchMethodError: com.example.Calculator.multiply"},
        {"wrong return type", [&] { calc.Call<bool>("add", 1, 2); },
         "java.lang.NoSuchMethodError: add returning boolean (it returns int)"},
        {"wrong argument type", [&] { calc.Call<int32_t>("add", "1", 2); },
         "java.lang.IllegalArgumentException: add argument 0 must be int, not String"},
        {"missing argument", [&] { calc.Call<int32_t>("add", 1); },
         "java.lang.IllegalArgumentException: add needs argument 1"},
        {"call on null", [] { JavaObject().Call("anything"); },
         "java.lang.NullPointerException: calling anything on a null object"},
        {"failure inside the method", [&] { calc.Call("fail"); },
         "java.lang.RuntimeException: com.example.Calculator.fail: disk full"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JavaErrorOf(c.call), c.expected) << c.name;
    }
}

TEST_F(JavaBridge, UnregisteringLeavesAReplacementInPlace) {
    auto replacement = std::make_shared<CalculatorClass>();
    Java::RegisterClass(replacement);
    // Removal goes by the class object, not just by its name, so a late clean-up by the former
    // owner cannot remove its successor. TearDown repeats this call, again without effect.
    Java::UnregisterClass(m_class);  // the old one: no effect
    EXPECT_EQ(Java::FindClass("com.example.Calculator"), replacement);
    Java::UnregisterClass(replacement);
    EXPECT_EQ(Java::FindClass("com.example.Calculator"), nullptr);
}

// The game's implementation of a listener interface, called by the Java side.
class CountingListener : public JavaProxy {
public:
    CountingListener() : JavaProxy("com.example.Listener") {
        // The handler captures this, so it relies on the listener staying alive while it can be
        // called.
        Method("onEvent", [this](const JavaArgs& a) {
            threadIds.push_back(std::this_thread::get_id());
            total += JavaArg<int32_t>(a, 0, "onEvent");
            return JavaValue();
        });
    }
    std::atomic<int> total{0};
    std::vector<std::thread::id> threadIds;  // written by the single caller thread only
};

TEST(JavaBridgeProxy, TheJavaSideCallsAProxyByNameFromItsOwnThread) {
    auto listener = std::make_shared<CountingListener>();
    JavaObject asJava = listener;  // what the Java side holds
    EXPECT_EQ(asJava.ClassName(), "com.example.Listener");

    // The thread holds its own copy of the JavaObject, and that copy refers to the same listener.
    std::thread javaThread([asJava] {
        for (int i = 1; i <= 100; ++i) {
            asJava.Call("onEvent", i);
        }
    });
    // Joining first makes it valid to read threadIds here without a lock.
    javaThread.join();
    // The sum of 1 to 100 is 100 * 101 / 2 = 5050, so no call was lost or doubled.
    EXPECT_EQ(listener->total.load(), 5050);
    ASSERT_EQ(listener->threadIds.size(), 100u);
    // The handler ran on the thread that made the call and was not passed over to this one.
    EXPECT_NE(listener->threadIds.front(), std::this_thread::get_id());
    EXPECT_EQ(JavaErrorOf([&] { asJava.Call("onClose"); }),
              "java.lang.NoSuchMethodError: com.example.Listener.onClose");
}

TEST(JavaBridgeActivity, TheCurrentActivityIsNullUntilAHostSetsIt) {
    // The current activity is shared by the whole process, so the test sets the null state itself
    // and restores it at the end.
    Java::SetCurrentActivity(JavaObject());
    EXPECT_TRUE(Java::CurrentActivity().IsNull());
    EXPECT_EQ(JavaErrorOf([] { Java::CurrentActivity().Call<JavaObject>("getContentResolver"); }),
              "java.lang.NullPointerException: calling getContentResolver on a null object");
    auto activity = std::make_shared<Calculator>();
    Java::SetCurrentActivity(activity);
    // The very same object must come back, not an equal one.
    EXPECT_EQ(Java::CurrentActivity().Instance(), activity);
    Java::SetCurrentActivity(JavaObject());
}

}  // namespace
}  // namespace Engine
