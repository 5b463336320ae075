#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine.h"

/// A World to build objects in, step with given frame times and inspect. Every test program links it.
///
///   class MoveTest : public WorldFixture {};
///   TEST_F(MoveTest, Arrives) {
///       auto& move = Make("Bullet").AddComponent<Move>();
///       ...
///       Step(0.5f, 4);  // four frames of 0.5 s
///   }
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture();

    /// A new active object (a root, or the last child of newParent) at newPosition.
    GameObject& Make(const std::string& newName = "Object", GameObject* newParent = nullptr,
                     Vec3 newPosition = Vec3::Zero());
    /// A main camera at newPosition looking at newTarget.
    Camera& MakeCamera(Vec3 newPosition, Vec3 newTarget = Vec3::Zero());
    /// An interface root (Canvas) named newName.
    GameObject& MakeCanvas(const std::string& newName = "Interface");
    /// Runs newFrames frames of newDt seconds each.
    void Step(float newDt, int newFrames = 1);
    /// Runs one frame per entry, with that frame time.
    void StepEach(std::initializer_list<float> newFrameTimes);
    /// Runs pending Awake and Start steps without a frame.
    void Settle() { world.RunPendingStarts(); }
    /// Log lines written so far.
    const std::vector<std::string>& LogLines() const { return logLines; }

    World world;
    std::vector<std::string> logLines;
};

/// Vectors equal within newTolerance per component.
::testing::AssertionResult Near(const Vec3& newA, const Vec3& newB, float newTolerance = 1e-5f);
/// Rotations equal within newTolerance (q and -q count as equal).
::testing::AssertionResult Near(const Quat& newA, const Quat& newB, float newTolerance = 1e-5f);

void PrintTo(const Vec3& newValue, std::ostream* newOut);
void PrintTo(const Quat& newValue, std::ostream* newOut);
void PrintTo(const ColorRGBA& newValue, std::ostream* newOut);
