// The unit tests of every folder, under Wine.
#include <gtest/gtest.h>

#include "ResultPrinter.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing_support::printResultsWithoutDebugOutput();
    return RUN_ALL_TESTS();
}
