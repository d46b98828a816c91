/*
 * Runs all registered tests; the test home is created before the application and outlives it.
 */
#include "support/HeadlessApplication.h"
#include "support/TestHome.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    const ostravel::TestHome home;
    testing::InitGoogleMock(&argc, argv);
    const ostravel::HeadlessApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
