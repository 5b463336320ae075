/*
 * Checks where the guns stand around the vertical axis and which way they face. The parameterised
 * test starts a game with n guns, reads their positions and turns them into height, radius and
 * angle. The remaining tests look at the cases around that layout: a single gun, a purchase that
 * opens the second ring, and a player without guns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/gun.h"
#include "game/fixture.h"

namespace {

// Angle of a point about the vertical axis, in degrees [0, 360), 0 along +z, growing toward +x.
float AngleAbout(const Vec3& newPoint) {
    float degrees = std::atan2(newPoint.x, newPoint.z) * Mathf::kRad2Deg;
    // atan2 returns -180 to 180, so a point at -72 degrees becomes 288. A rounding error just
    // below zero is left near 0 instead of jumping to almost 360.
    if (degrees < -0.01f) degrees += 360.0f;
    return degrees;
}

float AngleDistance(float newA, float newB) {
    // The wrap lets callers pass negative angles: 288 against -72 differs by 360, which fmod turns
    // into 0.
    const float d = std::fmod(std::fabs(newA - newB), 360.0f);
    return std::min(d, 360.0f - d);
}

class GunRingTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GunRingTest, GunsStandEvenlyOnOneOrTwoRingsAimingAtTheMonster) {
    const int n = GetParam();
    Play(WithGuns(n));
    const auto& guns = Controller().Guns();
    ASSERT_EQ(static_cast<int>(guns.size()), n);
    const int lower = std::min(n, 5);
    for (int i = 0; i < n; ++i) {
        const GameObject& gun = guns[static_cast<size_t>(i)]->Object();
        // The upper ring begins at index 5, so n - 5 is at least 1 whenever the upper formula
        // divides by it.
        const bool upper = i >= 5;
        const Vec3 position = gun.Position();
        const float radius = std::sqrt(position.x * position.x + position.z * position.z);
        EXPECT_NEAR(position.y, upper ? 2.5f : 1.5f, 1e-4f) << "gun " << i;
        EXPECT_NEAR(radius, upper ? 1.0f : 1.25f, 1e-4f) << "gun " << i;
        // Gun i of a ring of m stands i steps of 360 / m behind the placement point; the upper ring is turned
        // back 36 degrees more.
        const float expected = upper
                                   ? -36.0f - (360.0f / static_cast<float>(n - 5)) * static_cast<float>(i - 5)
                                   : -(360.0f / static_cast<float>(lower)) * static_cast<float>(i);
        // With n = 7, gun 6 is expected at -36 - 180 = -216 degrees, which is the same direction
        // as 144.
        EXPECT_LT(AngleDistance(AngleAbout(position), expected), 0.05f) << "gun " << i;
        const Vec3 aim = Vec3{0.0f, upper ? 1.5f : 1.0f, 0.0f};
        EXPECT_TRUE(Near(gun.Forward(), (aim - position).Normalized(), 1e-4f)) << "gun " << i;
    }
    EXPECT_TRUE(Near(Controller().GetAxis()->Rotation(), Quat::Identity(), 1e-5f));
}

// Five fills the lower ring, six puts a lone gun on the upper one, and ten fills both.
INSTANTIATE_TEST_SUITE_P(Counts, GunRingTest, ::testing::Values(1, 2, 5, 6, 7, 10));

TEST_F(GameFixture, FirstGunStandsAtThePlacementPoint) {
    Play(WithGuns(1));
    EXPECT_TRUE(Near(Controller().Guns()[0]->Object().Position(), Vec3{0.0f, 1.5f, 1.25f}, 1e-5f));
}

TEST_F(GameFixture, BuyingAGunLaysTheRingOutAfresh) {
    PlayerData record = WithGuns(5);
    record.money = BigInteger::FromDecimal("100000000000").value();
    Play(record);
    Controller().BuyButton();
    const auto& guns = Controller().Guns();
    ASSERT_EQ(guns.size(), 6u);
    EXPECT_TRUE(Near(guns[0]->Object().Position(), Vec3{0.0f, 1.5f, 1.25f}, 1e-4f));
    EXPECT_NEAR(guns[5]->Object().Position().y, 2.5f, 1e-4f);
    EXPECT_LT(AngleDistance(AngleAbout(guns[5]->Object().Position()), -36.0f), 0.05f);
}

TEST_F(GameFixture, NoGunLeavesTheRingAsItWas) {
    Play(PlayerData{});
    EXPECT_TRUE(Near(Controller().GetAxis()->Rotation(), Quat::Identity()));
    // With no guns there is nothing to divide the circle by, so a direct call must leave the axis
    // unturned.
    Controller().ArrangeGun();
    EXPECT_TRUE(Near(Controller().GetAxis()->Rotation(), Quat::Identity()));
}

}  // namespace
