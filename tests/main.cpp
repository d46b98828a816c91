#include "support/HeadlessApplication.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const ostravel::HeadlessApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
