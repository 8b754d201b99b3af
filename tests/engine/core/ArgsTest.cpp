/*
 * Reads values out of a mixed argument list by position: ArgAt falls back to a default-constructed
 * value on a wrong type, empty element or bad index, while TryArgAt returns a pointer, null for a
 * wrong type.
 */
#include "engine/core/Args.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ArgsTest, ArgAtGivesTheValueOfTheRightTypeElseTheDefault) {
    const Engine::Args args{std::string("text"), 7, std::any(), "literal"};
    EXPECT_EQ(Engine::ArgAt<std::string>(args, 0), "text");
    EXPECT_EQ(Engine::ArgAt<int>(args, 1), 7);
    EXPECT_EQ(Engine::ArgAt<std::string>(args, 1), "") << "another type";
    EXPECT_EQ(Engine::ArgAt<int>(args, 2), 0) << "an empty element";
    EXPECT_EQ(Engine::ArgAt<std::string>(args, 3), "literal") << "a string literal reads as text";
    EXPECT_EQ(Engine::ArgAt<int>(args, 9), 0) << "out of range";
    EXPECT_EQ(Engine::TryArgAt<int>(args, 0), nullptr);
    ASSERT_NE(Engine::TryArgAt<int>(args, 1), nullptr);
}

}  // namespace
