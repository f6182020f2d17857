// Test entry point: log lines go to a capture sink instead of the console, so test output
// stays readable; set SQ_TEST_LOG=1 to see them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("SQ_TEST_LOG")) sq::Debug::ClearSinks();
    return RUN_ALL_TESTS();
}
