/*
 * Builds small scenes for tests, advances them frame by frame and compares the results. The Make
 * functions create objects in the fixture's world, which owns them and hands out references. Each
 * step function passes its times straight to World::Frame, while log lines gather in the fixture
 * for tests to read. The Near functions report both values on failure.
 */
#include "support/world_fixture.h"

#include <cmath>
#include <ostream>

WorldFixture::WorldFixture() {
    // Each line is copied into a string, as a string_view does not keep its text alive.
    world.SetLogSink([this](std::string_view newLine) { logLines.emplace_back(newLine); });
}

GameObject& WorldFixture::Make(const std::string& newName, GameObject* newParent, Vec3 newPosition) {
    GameObject& made = world.CreateObject(newName, newParent);
    made.SetPosition(newPosition);
    return made;
}

Camera& WorldFixture::MakeCamera(Vec3 newPosition, Vec3 newTarget) {
    GameObject& object = Make("Main Camera", nullptr, newPosition);
    // The direction depends on where the object stands, so Make has to set the position first.
    object.LookAt(newTarget);
    return object.AddComponent<Camera>();
}

GameObject& WorldFixture::MakeCanvas(const std::string& newName) {
    GameObject& root = Make(newName);
    root.AddComponent<Canvas>();
    return root;
}

void WorldFixture::Step(float newDt, int newFrames) {
    // A count of zero or less runs no frame.
    for (int i = 0; i < newFrames; ++i) world.Frame(newDt);
}

void WorldFixture::StepEach(std::initializer_list<float> newFrameTimes) {
    for (float each : newFrameTimes) world.Frame(each);
}

::testing::AssertionResult Near(const Vec3& newA, const Vec3& newB, float newTolerance) {
    // A NaN component fails every comparison, so it is reported as a difference.
    if (std::fabs(newA.x - newB.x) <= newTolerance && std::fabs(newA.y - newB.y) <= newTolerance &&
        std::fabs(newA.z - newB.z) <= newTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << newA.x << ", " << newA.y << ", " << newA.z << ") vs ("
                                         << newB.x << ", " << newB.y << ", " << newB.z << ")";
}

::testing::AssertionResult Near(const Quat& newA, const Quat& newB, float newTolerance) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // tolerance is not an angle: 1e-5 lets through about half a degree.
    if (std::fabs(std::fabs(Quat::Dot(newA, newB)) - 1.0f) <= newTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << newA.x << ", " << newA.y << ", " << newA.z << ", " << newA.w << ") vs (" << newB.x
           << ", " << newB.y << ", " << newB.z << ", " << newB.w << ")";
}

// GoogleTest calls these overloads to print values in failed comparisons.
void PrintTo(const Vec3& newValue, std::ostream* newOut) {
    *newOut << "(" << newValue.x << ", " << newValue.y << ", " << newValue.z << ")";
}

void PrintTo(const Quat& newValue, std::ostream* newOut) {
    *newOut << "(" << newValue.x << ", " << newValue.y << ", " << newValue.z << ", " << newValue.w << ")";
}

void PrintTo(const ColorRGBA& newValue, std::ostream* newOut) {
    *newOut << "(" << newValue.r << ", " << newValue.g << ", " << newValue.b << ", " << newValue.a << ")";
}
