// The main of every test program: GoogleTest, with the process reset around every test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProcessReset.h"
#include "engine/Engine.h"

namespace {

class ResetAroundEveryTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { quorvel::testing::ResetProcess(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        // An engine that outlives its test would be the next test's current engine.
        if (quorvel::Engine::HasCurrent()) ADD_FAILURE() << test.name() << " left an engine behind";
        quorvel::testing::ResetProcess();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEveryTest);
    return RUN_ALL_TESTS();
}
