/*
 * Drives the waypoint tweens (Move, LocalMove, LocalResize and Rotate) through simulated frames
 * and checks where the object stands after them. A test sets targets, velocity and delay on a
 * component, then calls Step, which lets an autoBegin run start with those values. Id tells which
 * waypoint the run is heading for, and SegmentTime how many seconds the current segment has left.
 * Most expectations are worked out by hand from distance divided by velocity, so changing a frame
 * length or velocity means recomputing the expected lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "behaviours/local_move.h"
#include "behaviours/local_resize.h"
#include "behaviours/move.h"
#include "behaviours/rotate.h"
#include "support/world_fixture.h"

namespace {

class TweenTest : public WorldFixture {
protected:
    // The fields are filled in before the first Step, so the run that autoBegin starts already
    // sees them. A test that wants other values must likewise set them before stepping.
    Move& MakeMove(std::vector<Vec3> newTargets, float newVelocity, float newDelay, bool newLoop,
                   Vec3 newStart = Vec3::Zero()) {
        Move& move = Make("Mover", nullptr, newStart).AddComponent<Move>();
        move.targets.assign(newTargets.begin(), newTargets.end());
        move.velocity = newVelocity;
        move.delayTime = newDelay;
        move.loop = newLoop;
        move.autoBegin = true;
        return move;
    }
    // x of the object after each of newFrames frames of newDt.
    std::vector<float> TraceX(const GameObject& newObject, float newDt, int newFrames) {
        std::vector<float> xs;
        for (int i = 0; i < newFrames; ++i) {
            // Step advances the whole world, so a second trace of the same object continues from
            // where the first one ended.
            Step(newDt);
            xs.push_back(newObject.Position().x);
        }
        return xs;
    }
};

// Frames count from 1. Without a pause firstMoveFrame is 1, and arrivalFrame is the segment time
// divided by dt, rounded up: 2 s at 0.3 s per frame gives 6.67, so frame 7.
struct ArrivalCase {
    const char* name;
    float delay;
    float dt;
    int arrivalFrame;  // the frame whose step takes the segment time to 0 or below
    int firstMoveFrame;
};

class MoveArrivalTest : public TweenTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(MoveArrivalTest, ArrivesExactlyOnTheFrameTheSegmentTimeRunsOut) {
    const ArrivalCase& c = GetParam();
    // velocity 2, 4 units away: a 2 s segment.
    Move& move = MakeMove({{4, 0, 0}}, 2.0f, c.delay, false);
    const GameObject& object = move.Object();
    // Three frames beyond the arrival show that the object stays on the waypoint once the run is
    // over.
    for (int frame = 1; frame <= c.arrivalFrame + 3; ++frame) {
        Step(c.dt);
        const float x = object.Position().x;
        if (frame < c.firstMoveFrame) {
            EXPECT_EQ(x, 0.0f) << "frame " << frame << ": still pausing";
        } else if (frame < c.arrivalFrame) {
            EXPECT_GT(x, 0.0f) << "frame " << frame;
            EXPECT_LT(x, 4.0f) << "frame " << frame << ": arrived early";
        } else {
            // Compared exactly, because the last step must land on the waypoint itself. Seven
            // frames of 0.3 s at velocity 2 would otherwise add up to 4.2.
            EXPECT_EQ(object.Position(), (Vec3{4, 0, 0})) << "frame " << frame << ": exactly on the waypoint";
        }
    }
    // A finished run without loop leaves Id at the number of waypoints, one past the last index.
    EXPECT_EQ(move.Id(), 1);
    EXPECT_TRUE(move.Started());
}

// Time left over from the pause is not carried into the segment. In delayedUneven the 1 s pause
// takes four frames of 0.3 s (1.2 s), then the 2 s segment takes seven, so arrival is in frame 11;
// carrying the spare 0.2 s over would give frame 10.
INSTANTIATE_TEST_SUITE_P(Cases, MoveArrivalTest,
                         ::testing::Values(ArrivalCase{"halves", 0.0f, 0.5f, 4, 1},
                                           ArrivalCase{"uneven", 0.0f, 0.3f, 7, 1},
                                           ArrivalCase{"oneFrame", 0.0f, 5.0f, 1, 1},
                                           // the pause of 1 s ends on a frame boundary: moving from frame 3
                                           ArrivalCase{"delayed", 1.0f, 0.5f, 6, 3},
                                           ArrivalCase{"delayedUneven", 1.0f, 0.3f, 11, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first segment lasts 1 s, and the other 4 s of the frame are dropped rather than spent on the
// next segment. Each frame therefore finishes at most one segment: x is 1, then 3.
TEST_F(TweenTest, FrameLongerThanTheSegmentReachesItAndStartsTheNextSegmentNextFrame) {
    Move& move = MakeMove({{1, 0, 0}, {3, 0, 0}}, 1.0f, 0.0f, false);
    EXPECT_EQ(TraceX(move.Object(), 5.0f, 2), (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(move.Id(), 2);
}

TEST_F(TweenTest, LoopPausesAfterTheLastWaypointWithIdZero) {
    // Unit segments at velocity 4: one 0.25 s frame each; pause 0.5 s.
    Move& move = MakeMove({{1, 0, 0}, {2, 0, 0}}, 4.0f, 0.5f, true);
    std::vector<float> xs;
    std::vector<int> ids;
    for (int i = 0; i < 9; ++i) {
        Step(0.25f);
        xs.push_back(move.Object().Position().x);
        ids.push_back(move.Id());
    }
    // The first pause holds frames 1 and 2. After a lap the arrival frame counts toward the pause:
    // x reaches 2 in frame 4, rests in frame 5 and is back at 1 in frame 6.
    EXPECT_EQ(xs, (std::vector<float>{0, 0, 1, 2, 2, 1, 2, 2, 1}));
    EXPECT_EQ(ids, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

// A second waypoint equal to the first gives a segment of length zero, which ends a run without
// loop. Ten frames are 2.5 s, enough for the 1.25 s trip to x = 5, so resting at 1 shows that the
// third waypoint was never taken up.
TEST_F(TweenTest, NonLoopingRunStopsAtARepeatedWaypoint) {
    Move& move = MakeMove({{1, 0, 0}, {1, 0, 0}, {5, 0, 0}}, 4.0f, 0.0f, false);
    Step(0.25f, 10);
    EXPECT_EQ(move.Object().Position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(move.Id(), 1);
}

TEST_F(TweenTest, BeginAgainMidSegmentRestartsTowardElementZeroWithThePause) {
    Move& move = MakeMove({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1.0f, 0.5f, false);
    // One frame of pause, then half a unit per frame. The pause comes before the run, not between
    // its segments.
    EXPECT_EQ(TraceX(move.Object(), 0.5f, 6), (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2.5f}));
    ASSERT_EQ(move.Id(), 2);
    move.Begin();
    EXPECT_EQ(move.Id(), 0);
    // Begin measures from where the object is now: from 2.5 back to element zero at 1 is 1.5
    // units, or 1.5 s at velocity 1.
    EXPECT_FLOAT_EQ(move.SegmentTime(), 1.5f);
    const std::vector<float> xs = TraceX(move.Object(), 0.5f, 4);
    EXPECT_FLOAT_EQ(xs[0], 2.5f) << "the pause again";
    EXPECT_NEAR(xs[1], 2.0f, 1e-6f);
    EXPECT_NEAR(xs[2], 1.5f, 1e-6f);
    EXPECT_EQ(xs[3], 1.0f);
    EXPECT_EQ(move.Id(), 1);
}

// Standing on its single waypoint does not end a looping run. Moved to x = 5, the object pauses
// for two frames and then returns at 1 unit per frame (4 × 0.25).
TEST_F(TweenTest, LoopWithOneWaypointRestartsAndTravelsBackWhenMovedAway) {
    Move& move = MakeMove({{1, 0, 0}}, 4.0f, 0.5f, true);
    EXPECT_EQ(TraceX(move.Object(), 0.25f, 6), (std::vector<float>{0, 0, 1, 1, 1, 1}));
    move.Object().SetPosition({5, 0, 0});
    EXPECT_EQ(TraceX(move.Object(), 0.25f, 6), (std::vector<float>{5, 5, 4, 3, 2, 1}));
}

TEST_F(TweenTest, CreatorAppendsWaypointRightAfterInstantiate) {
    world.GetResources().AddTemplate("UIs/Label", [](World& w) -> GameObject& {
        GameObject& label = w.CreateObject("Label");
        LocalMove& mover = label.AddComponent<LocalMove>();
        mover.velocity = 32.0f;
        mover.autoBegin = true;
        return label;
    });
    GameObject& parent = Make("WorldInterface", nullptr, {100, 100, 0});
    GameObject* label = world.Instantiate("UIs/Label");
    label->SetParent(&parent);
    label->SetLocalPosition({10, 20, 0});
    LocalMove& mover = *label->GetComponent<LocalMove>();
    // The waypoint is built from the local position, so this must follow SetParent and
    // SetLocalPosition. The run has not begun yet, so it takes both the new waypoint and the
    // doubled velocity: 64 units at 64 per second, 32 of them in each half-second step.
    mover.targets.push_back(label->LocalPosition() + Vec3::Up() * 64.0f);
    mover.velocity *= 2.0f;
    Step(0.5f);
    EXPECT_EQ(label->LocalPosition(), (Vec3{10, 52, 0}));
    Step(0.5f);
    EXPECT_EQ(label->LocalPosition(), (Vec3{10, 84, 0}));
    EXPECT_EQ(label->Position(), (Vec3{110, 184, 0}));
}

// Four units at velocity 0 make an infinite segment time, so each frame covers none of the way and
// the object stays at its start.
TEST_F(TweenTest, VelocityZeroNeverArrivesAndNoSegmentAtZeroLength) {
    Move& far = MakeMove({{4, 0, 0}}, 0.0f, 0.0f, false);
    Move& there = MakeMove({{0, 0, 0}}, 0.0f, 0.0f, true);  // 0 ÷ 0: counts as no segment
    Step(1.0f, 3);
    EXPECT_EQ(far.Object().Position(), Vec3::Zero());
    EXPECT_TRUE(std::isinf(far.SegmentTime()));
    EXPECT_EQ(there.Object().Position(), Vec3::Zero());
}

TEST_F(TweenTest, LocalResizeSwitchedOffKeepsItsSegmentTime) {
    LocalResize& pulse = Make("BuyButton").AddComponent<LocalResize>();
    pulse.targets = {{3, 1, 1}};
    pulse.velocity = 1.0f;
    pulse.autoBegin = true;
    Step(0.5f, 2);
    ASSERT_EQ(pulse.Object().LocalScale(), (Vec3{2, 1, 1}));
    pulse.enabled = false;
    // Changed from outside while the component is off, so that the later steps show how the tween
    // continues from a scale it did not set.
    pulse.Object().SetLocalScale(Vec3::One());
    Step(0.5f, 3);
    EXPECT_EQ(pulse.Object().LocalScale(), Vec3::One());
    EXPECT_FLOAT_EQ(pulse.SegmentTime(), 1.0f);
    pulse.enabled = true;
    Step(0.5f);
    // A step covers the share dt / time left of the remaining distance, not velocity × dt. With 1
    // s left and 2 units to go, half a second gives 1 + 2 × 0.5 = 2, where velocity alone would
    // give 1.5. The segment thus still ends on time.
    EXPECT_EQ(pulse.Object().LocalScale(), (Vec3{2, 1, 1}));
    Step(0.5f);
    EXPECT_EQ(pulse.Object().LocalScale(), (Vec3{3, 1, 1}));
}

struct RotateCase {
    Vec3 start;
    bool negated;  // start from the negated quaternion of `start`
    Vec3 target;
    float velocity;
    float segmentTime;
};

class RotateTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, SegmentTimeIsTheAngleOverVelocity) {
    const RotateCase& c = GetParam();
    GameObject& object = Make("Monster");
    const Quat start = Quat::Euler(c.start);
    // A quaternion and its negation describe the same rotation, so the negated start must count as
    // no distance to the target.
    object.SetRotation(c.negated ? Quat{-start.x, -start.y, -start.z, -start.w} : start);
    Rotate& rotate = object.AddComponent<Rotate>();
    rotate.targets = {c.target};
    rotate.velocity = c.velocity;
    rotate.Begin();
    EXPECT_NEAR(rotate.SegmentTime(), c.segmentTime, 1e-3f);
    // Half the segment is stepped first so that the angle left can be checked, for example 45 of
    // 90 degrees. A segment of zero time has no half, so it gets an ordinary frame instead.
    Step(c.segmentTime > 0 ? c.segmentTime / 2 : 0.5f);
    if (c.segmentTime > 0) {
        EXPECT_NEAR(Quat::Angle(object.Rotation(), Quat::Euler(c.target)), c.segmentTime * c.velocity / 2,
                    0.05f);
        Step(c.segmentTime / 2);
    }
    EXPECT_TRUE(Near(object.Rotation(), Quat::Euler(c.target), 1e-5f));
    // The dot product with itself is the squared length, so this checks that the rotation is still
    // a unit quaternion after the steps.
    EXPECT_NEAR(Quat::Dot(object.Rotation(), object.Rotation()), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateTest,
                         ::testing::Values(RotateCase{{0, 0, 0}, false, {0, 90, 0}, 45.0f, 2.0f},
                                           RotateCase{{0, 0, 0}, false, {30, 0, 0}, 60.0f, 0.5f},
                                           RotateCase{{0, 30, 0}, false, {0, 30, 0}, 10.0f, 0.0f},
                                           // the negated quaternion: dot −1, the equality test fails, the
                                           // measure is 2 · acos(1) = 0
                                           RotateCase{{0, 0, 0}, true, {0, 0, 0}, 10.0f, 0.0f}));

TEST_F(TweenTest, NoWaypointsOrWaypointsCutWhileRunningAreLoggedAndSkipped) {
    Move& empty = MakeMove({}, 2.0f, 0.0f, true, {1, 2, 3});
    Step(0.1f, 3);
    EXPECT_EQ(empty.Object().Position(), Vec3(1, 2, 3));
    EXPECT_FALSE(empty.Started());

    Move& cut = MakeMove({{4, 0, 0}, {8, 0, 0}}, 2.0f, 0.0f, false);
    Step(0.1f, 2);
    const Vec3 reached = cut.Object().Position();
    EXPECT_GT(reached.x, 0.0f);
    // Emptied in the middle of a segment: the mover must stay where it had got to, without reading
    // a waypoint that is gone.
    cut.targets.clear();
    Step(0.1f, 3);
    EXPECT_EQ(cut.Object().Position(), reached);
    int logged = 0;
    for (const std::string& line : LogLines()) logged += line.find("waypoints") != std::string::npos ? 1 : 0;
    // One line for each of the two movers and not one per frame, although the empty one stays in
    // the world for all eight frames.
    EXPECT_EQ(logged, 2);
}

}  // namespace
