#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "support/world_fixture.h"

namespace {

class Owner : public Behaviour {};

class RoutineTest : public WorldFixture {
protected:
    Owner& owner = Make("owner").AddComponent<Owner>();
    std::vector<long long> firedInFrame;
    void Note() { firedInFrame.push_back(world.FrameCount()); }
};

TEST_F(RoutineTest, WaitResumesInTheFirstFrameAtOrAfterItsTime) {
    Step(1.0f / 60.0f);  // the routine starts inside frame 1's time, like a start-up call
    owner.StartRoutine().Wait(0.1f).Then([this] { Note(); });
    Step(1.0f / 60.0f, 10);
    // 0.1 s after frame 1 is frame 7 at 60 frames per second.
    EXPECT_EQ(firedInFrame, (std::vector<long long>{7}));
    EXPECT_EQ(world.RoutineCount(), 0);
}

TEST_F(RoutineTest, ChainedStepsAndAThenWithoutWaitRunInLaterFramesInOrder) {
    std::vector<int> order;
    owner.StartRoutine().Then([&] { order.push_back(1); }).Wait(0.5f).Then([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Step(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1}));
    Step(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1}));
    Step(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, StandStillAtTimeScaleZero) {
    owner.StartRoutine().Wait(0.1f).Then([this] { Note(); });
    world.SetTimeScale(0.0f);
    Step(1.0f, 5);
    EXPECT_TRUE(firedInFrame.empty());
    world.SetTimeScale(1.0f);
    Step(0.1f);
    EXPECT_EQ(firedInFrame, (std::vector<long long>{6}));
}

TEST_F(RoutineTest, DieWithTheirOwnerAndWaitWhileItIsInactive) {
    owner.StartRoutine().Wait(0.1f).Then([this] { Note(); });
    owner.Object().SetActive(false);
    Step(0.2f, 2);
    EXPECT_TRUE(firedInFrame.empty());
    owner.Object().SetActive(true);
    Step(0.2f);
    EXPECT_EQ(firedInFrame, (std::vector<long long>{3}));

    owner.StartRoutine().Wait(0.1f).Then([this] { Note(); });
    owner.Object().Destroy();
    Step(0.2f, 2);
    EXPECT_EQ(firedInFrame, (std::vector<long long>{3}));
    EXPECT_EQ(world.RoutineCount(), 0);
}

TEST_F(RoutineTest, IndependentRoutinesResumeInStartOrder) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) owner.StartRoutine().Wait(0.1f).Then([&order, i] { order.push_back(i); });
    owner.StartRoutine().Wait(0.05f).Then([&order] { order.push_back(9); });
    Step(0.2f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
}

TEST_F(RoutineTest, ActionsSmallAndLargeRunOnceAndLetGoOfWhatTheyHold) {
    // A lambda of a few words is kept inside the step, a large one on the heap: both must run, be moved
    // along as the routine list changes, and free their captures when done or when their owner goes.
    auto token = std::make_shared<int>(0);
    std::array<long long, 12> bulk{};
    bulk[11] = 5;
    owner.StartRoutine().Wait(0.1f).Then([token] { *token += 1; });
    owner.StartRoutine().Wait(0.1f).Then([token, bulk] { *token += static_cast<int>(bulk[11]); });
    Owner& doomed = Make("doomed").AddComponent<Owner>();
    doomed.StartRoutine().Wait(5.0f).Then([token] { *token += 100; });
    doomed.StartRoutine().Wait(5.0f).Then([token, bulk] { *token += static_cast<int>(bulk[0]) + 1000; });
    EXPECT_EQ(token.use_count(), 5);
    // Routines started by others before these run move the list around.
    for (int i = 0; i < 40; ++i) owner.StartRoutine().Wait(0.05f).Then([] {});
    Step(0.2f);
    EXPECT_EQ(*token, 6);
    EXPECT_EQ(token.use_count(), 3);
    doomed.Object().Destroy();
    Step(0.2f);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 6);
}

}  // namespace
