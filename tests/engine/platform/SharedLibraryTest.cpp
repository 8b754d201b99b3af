/*
 * Checks, against the system C library, that a shared library can be loaded by name and its
 * functions called, and that failures name what was missing.
 */
#include "engine/platform/SharedLibrary.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// Takes a plain function pointer, so the lambdas passed in cannot capture and have to build all
// they need themselves.
std::string ErrorOf(void (*attempt)()) {
    try {
        attempt();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(SharedLibrary, ResolvesFunctionsThatWorkWhenCalled) {
    const SharedLibrary libc("libc.so.6");
    // Taking the type from the real declaration keeps the signature right. The pointer is called
    // while libc is still in scope.
    decltype(&std::strlen) length = nullptr;
    libc.Resolve("strlen", length);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("seven"), 5u);
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
    const std::string missingLibrary = ErrorOf([] { SharedLibrary("libmq-not-there.so.9"); });
    EXPECT_NE(missingLibrary.find("libmq-not-there.so.9"), std::string::npos) << missingLibrary;

    const std::string missingFunction = ErrorOf([] {
        const SharedLibrary libc("libc.so.6");
        void (*fn)() = nullptr;
        libc.Resolve("mq_no_such_function", fn);
    });
    // The message has to name the library as well as the function, so a failed lookup can be
    // traced to its source.
    EXPECT_NE(missingFunction.find("libc.so.6"), std::string::npos) << missingFunction;
    EXPECT_NE(missingFunction.find("mq_no_such_function"), std::string::npos) << missingFunction;
}

}  // namespace
}  // namespace Engine
