// The main of every test executable: GoogleTest's, plus a drain of the autorelease pool as each test ends,
// so that what a test created and let go is freed before the next one starts (and before exit, where the
// leak check looks).
#include "base/AutoreleasePool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class DrainPoolAtTestEnd : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::getInstance().drain(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAtTestEnd);
    return RUN_ALL_TESTS();
}
