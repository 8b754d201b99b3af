#pragma once

#include "tests/support/TempDir.hpp"

namespace QuizServerTest {

using TestSupport::TempDir;

}  // namespace QuizServerTest
