#include "ButtonFixture.h"

// Registered before gtest_main runs the tests.
[[maybe_unused]] static ::testing::Environment* const kHeadless =
    ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
