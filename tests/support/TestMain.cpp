// The main of every test program: registers what the program's layers offer, then runs the tests.
#include <gtest/gtest.h>

#include "sdk/registerStandIns.h"

int main(int argc, char** argv) {
    sdk::registerStandIns();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
