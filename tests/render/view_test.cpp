// The renderer draws with its own matrices; floating labels and touches use the engine camera's math. These
// must agree, or labels float beside what they label and taps miss what they aim at.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/camera.h"
#include "platform/world.h"
#include "render/view.h"

namespace {

// One camera setup; the screen size is in pixels and the field of view in degrees.
struct CameraCase {
    const char* name;
    float screenWidth, screenHeight;
    Vec3 position;
    Vec3 lookAt;
    float fieldOfView;
};

// Lets GoogleTest name the case in a failure instead of dumping the struct's bytes.
void PrintTo(const CameraCase& newCase, std::ostream* newOut) {
    *newOut << newCase.name;
}

class ViewMatchesCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(ViewMatchesCamera, WorldPointsLandWhereTheCameraSays) {
    const CameraCase& c = GetParam();
    World world;
    // The camera projects with the world's screen size and MakeView with the size passed to it, so
    // both must get the same numbers.
    world.SetScreenSize(c.screenWidth, c.screenHeight);
    GameObject& object = world.CreateObject("Main Camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = c.fieldOfView;
    object.SetPosition(c.position);
    object.LookAt(c.lookAt);

    const View view = MakeView(camera, c.screenWidth, c.screenHeight);
    // Points off the centre line on either side, above and at differing depths would show a
    // mirrored axis or a wrong aspect ratio, which a point in the middle of the view would hide.
    const Vec3 points[] = {{0, 0, 0}, {0, 1, 0}, {1.25f, 0.5f, 0}, {-1.25f, 0.2f, 0.7f}, {0.3f, 2.5f, -1.1f}};
    for (const Vec3& point : points) {
        const Vec3 expected = camera.WorldToScreenPoint(point);
        const Vec3 drawn = ProjectToScreen(view, point);
        EXPECT_NEAR(drawn.x, expected.x, 0.05f)
            << c.name << " x of (" << point.x << ", " << point.y << ", " << point.z << ")";
        EXPECT_NEAR(drawn.y, expected.y, 0.05f)
            << c.name << " y of (" << point.x << ", " << point.y << ", " << point.z << ")";
        // Depth is in world units while x and y are in pixels, hence the tighter tolerance.
        EXPECT_NEAR(drawn.z, expected.z, 1e-3f) << c.name << " depth";
    }
    // The point looked at is the middle of the screen.
    const Vec3 middle = ProjectToScreen(view, c.lookAt);
    // This check does not rely on WorldToScreenPoint, so it would also catch both projections
    // being wrong in the same way.
    EXPECT_NEAR(middle.x, c.screenWidth / 2, 0.05f);
    EXPECT_NEAR(middle.y, c.screenHeight / 2, 0.05f);
}

// Portrait and landscape sizes with differing fields of view exercise the aspect ratio both ways;
// the small window halves the first case's size and keeps its shape.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ViewMatchesCamera,
    ::testing::Values(CameraCase{"portrait", 1080, 1920, {0, 3.5f, -5}, {0, 0.8f, 0}, 60},
                      CameraCase{"small window", 540, 960, {0, 3.5f, -5}, {0, 0.8f, 0}, 60},
                      CameraCase{"landscape", 1920, 1080, {2, 4, -6}, {0, 1, 0}, 45},
                      CameraCase{"from the side", 720, 1280, {-6, 2, 1}, {0, 1, 0}, 70}),
    [](const ::testing::TestParamInfo<CameraCase>& newInfo) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "small
        // window" becomes "small_window".
        std::string name = newInfo.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The renderer accumulates world matrices down the tree instead of asking each object for its world values.
TEST(LocalMatrix, ChainOfParentsPlacesPointsAsTheTransformDoes) {
    World world;
    GameObject& root = world.CreateObject("Axis");
    // Position, rotation and scale all differ from their defaults, so applying them in the wrong
    // order shows. The parent scales all axes alike, which keeps the turned child free of shear.
    root.SetLocalPosition({1, 2, 3});
    root.SetLocalEulerAngles({10, 45, 0});
    root.SetLocalScale({2, 2, 2});
    GameObject& gun = world.CreateObject("Gun", &root);
    gun.SetLocalPosition({1.25f, 0, 0});
    gun.SetLocalEulerAngles({0, -90, 15});
    gun.SetLocalScale({0.5f, 1, 1.5f});

    // The parent's matrix stands on the left, so a point passes through the gun's transform first
    // and the root's second. The gun's own origin, for example, is 1.25 along x, becomes 2.5 under
    // the root's scale, and is then turned and shifted by (1, 2, 3).
    const glm::mat4 matrix = LocalMatrix(root.LocalPosition(), root.LocalRotation(), root.LocalScale()) *
                             LocalMatrix(gun.LocalPosition(), gun.LocalRotation(), gun.LocalScale());
    const Vec3 locals[] = {{0, 0, 0}, {0, 0, 1}, {0.3f, -0.2f, 0.5f}};
    for (const Vec3& local : locals) {
        const Vec3 expected = gun.TransformPoint(local);
        // The w of 1 makes the translations count; with 0 just rotation and scale would apply.
        const glm::vec4 placed = matrix * glm::vec4(local.x, local.y, local.z, 1.0f);
        EXPECT_NEAR(placed.x, expected.x, 1e-4f);
        EXPECT_NEAR(placed.y, expected.y, 1e-4f);
        EXPECT_NEAR(placed.z, expected.z, 1e-4f);
    }
}

}  // namespace
