/*
 * Runs raycasts, trigger contacts and the camera against a small world built afresh for each test.
 * Objects are placed first, and contacts are then looked for when the world steps, so a move
 * counts only after the next Step. Raycasts and projections are asked for directly, with no step
 * between placing an object and querying it. The camera tests tie the two halves together: a point
 * projected to the screen must be found again by a ray cast back through that pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/world_fixture.h"

namespace {

// Keeps the name of the other object for each contact, in order of arrival, so a repeated report
// shows up as a second entry. The name is stored before the optional Destroy call.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> others;
    bool destroySelf = false;
    void OnTriggerEnter(Collider& newOther) override {
        others.push_back(newOther.Object().name);
        if (destroySelf) Object().Destroy();
    }
};

class PhysicsTest : public WorldFixture {
protected:
    SphereCollider& MakeSphere(const std::string& newName, Vec3 newPosition, float newRadius,
                               bool newTrigger) {
        auto& sphere = Make(newName, nullptr, newPosition).AddComponent<SphereCollider>();
        sphere.radius = newRadius;
        sphere.isTrigger = newTrigger;
        return sphere;
    }
    bool Cast(Vec3 newOrigin, Vec3 newDirection, RaycastHit& newHit) {
        return world.GetPhysics().Raycast(world, Ray{newOrigin, newDirection}, newHit);
    }
};

TEST_F(PhysicsTest, RaycastReturnsTheNearestHitAndSkipsIgnoreRaycast) {
    Make("Ground").AddComponent<GroundCollider>();
    auto& box = Make("Box", nullptr, {0, 0.5f, 3}).AddComponent<BoxCollider>();
    // The ray runs along +z from z = -5 and meets this sphere at 2 - 0.5 = 1.5, before the box
    // face at 3 - 0.5 = 2.5. The box was added first, so order of creation cannot give the right
    // answer.
    SphereCollider& near = MakeSphere("Near", {0, 0.5f, 2}, 0.5f, false);
    RaycastHit hit;
    ASSERT_TRUE(Cast({0, 0.5f, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_TRUE(Near(hit.point, {0, 0.5f, 1.5f}, 1e-4f));

    // The sphere stays in the ray's path; only its layer changes, so the next hit has to be the
    // box behind it.
    near.Object().layer = kIgnoreRaycastLayer;
    ASSERT_TRUE(Cast({0, 0.5f, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_TRUE(Near(hit.point, {0, 0.5f, 2.5f}, 1e-4f));
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 1e-5f));

    // At x = 3, z = 4 the ray passes clear of the box and the sphere and can only meet the ground
    // at y = 0.
    ASSERT_TRUE(Cast({3, 10, 4}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->Object().name, "Ground");
    EXPECT_TRUE(Near(hit.point, {3, 0, 4}, 1e-4f));
    EXPECT_FALSE(Cast({3, 10, 4}, {0, 1, 0}, hit));
}

TEST_F(PhysicsTest, TriggerContactIsReportedOnceToBothUntilTheySeparate) {
    SphereCollider& pickup = MakeSphere("Money", {0, 0, 0}, 0.2f, true);
    ContactLog& pickupLog = pickup.Object().AddComponent<ContactLog>();
    SphereCollider& collector = MakeSphere("Collector", {5, 0, 0}, 0.5f, false);
    ContactLog& collectorLog = collector.Object().AddComponent<ContactLog>();
    Step(0.1f);
    EXPECT_TRUE(pickupLog.others.empty());
    // The centres are now 0.5 apart, less than the radii's sum of 0.7. Three steps in contact must
    // still give one entry each.
    collector.Object().SetPosition({0.5f, 0, 0});
    Step(0.1f, 3);
    EXPECT_EQ(pickupLog.others, (std::vector<std::string>{"Collector"}));
    EXPECT_EQ(collectorLog.others, (std::vector<std::string>{"Money"}));
    collector.Object().SetPosition({5, 0, 0});
    // This step lets the world see the pair apart. Without it the two moves would merge into one
    // continuous contact and no second entry would come.
    Step(0.1f);
    collector.Object().SetPosition({0, 0.3f, 0});
    Step(0.1f);
    EXPECT_EQ(pickupLog.others.size(), 2u);
}

TEST_F(PhysicsTest, ContactHandlerMayDestroyItsObject) {
    SphereCollider& a = MakeSphere("A", {0, 0, 0}, 0.5f, true);
    a.Object().AddComponent<ContactLog>().destroySelf = true;
    MakeSphere("B", {0.1f, 0, 0}, 0.5f, false).Object().AddComponent<ContactLog>();
    // The box overlaps A as well, so A has a second contact pending in the same step in which its
    // handler destroys it.
    GameObject& box = Make("C", nullptr, {0, 0.2f, 0});
    box.AddComponent<BoxCollider>();
    Step(0.1f);
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 2);
    EXPECT_TRUE(HasSphereCollider(*world.Find("B")));
    EXPECT_FALSE(HasSphereCollider(box));
}

TEST_F(PhysicsTest, CameraProjectsAndCastsBackThroughTheSamePixel) {
    world.SetScreenSize(1080, 1920);
    Camera& camera = MakeCamera({0, 3, -6}, {0, 1, 0});
    const Vec3 centre = camera.WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    // The point looked at lies on the camera's axis, so its depth equals its distance from the
    // camera.
    EXPECT_NEAR(centre.z, Vec3::Distance({0, 3, -6}, {0, 1, 0}), 1e-4f);
    const Vec3 right = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(right.x, 540.0f);
    const Vec3 above = camera.WorldToScreenPoint({0, 2, 0});
    EXPECT_GT(above.y, 960.0f) << "screen y grows upward";

    Make("Ground").AddComponent<GroundCollider>();
    const Vec3 ground{1.5f, 0, 2};
    const Vec3 screen = camera.WorldToScreenPoint(ground);
    RaycastHit hit;
    // The full screen point, depth included, goes back in as the pixel to cast through.
    ASSERT_TRUE(world.GetPhysics().Raycast(world, camera.ScreenPointToRay(screen), hit));
    EXPECT_TRUE(Near(hit.point, ground, 1e-3f));
    EXPECT_EQ(world.MainCamera(), &camera);
}

}  // namespace

namespace {

// The camera fit: every sphere lands inside the rect (with the margin), the fit is tight (one side touches
// it), the camera's direction is kept, and a new rect refits.
TEST_F(PhysicsTest, CameraFitsItsSpheresIntoAScreenRect) {
    world.SetScreenSize(400, 800);
    Camera& camera = MakeCamera({-3, 4, -6}, {0, 1, 0});
    // Taken before the first fit, so all three fits are held to the original direction.
    const Vec3 forward = camera.Object().Forward();
    camera.fitSpheres = {{{0, 1, 0}, 1.0f}, {{2, 1.5f, 0}, 0.4f}, {{-2, 1.5f, 0}, 0.4f}, {{0, 0, 2}, 0.3f}};
    struct Case {
        Rect rect;
    };
    // One camera goes through all the rects, so each later fit starts from where the previous one
    // left it.
    for (const Case& c : {Case{{0, 300, 400, 300}}, Case{{0, 0, 400, 800}}, Case{{20, 100, 200, 600}}}) {
        camera.FitView(c.rect);
        EXPECT_TRUE(Near(camera.Object().Forward(), forward, 1e-5f));
        float slack = 1e30f;
        for (const FitSphere& sphere : camera.fitSpheres) {
            const Vec3 centre = camera.WorldToScreenPoint(sphere.centre);
            // The sphere's radius on the screen at its depth, in pixels (the same along x and y).
            const float focal = 1.0f / std::tan(camera.fieldOfView * Mathf::kDeg2Rad * 0.5f);
            // Perspective shrinks the radius by depth, and half the screen height turns it into
            // pixels. With a 90 degree view focal is 1, so radius 1 at depth 10 gives 0.1 * 400 =
            // 40 pixels.
            const float pixels = sphere.radius * focal / centre.z * (800.0f / 2.0f);
            // Room left between the sphere's outline and the left, right, bottom and top sides; a
            // negative gap means it sticks out.
            const float gaps[4] = {centre.x - pixels - c.rect.x, c.rect.x + c.rect.width - centre.x - pixels,
                                   centre.y - pixels - c.rect.y,
                                   c.rect.y + c.rect.height - centre.y - pixels};
            for (float gap : gaps) {
                // Half a pixel of overlap is tolerated for rounding.
                EXPECT_GE(gap, -0.5f) << c.rect.x << " " << c.rect.y;
                slack = std::min(slack, gap);
            }
        }
        EXPECT_LT(slack, 1.0f) << "the nearest place that fits, not just any";
    }
}

}  // namespace
