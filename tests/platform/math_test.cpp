#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <random>
#include <vector>

#include "platform/math.h"
#include "support/world_fixture.h"

namespace {

TEST(Vec3Test, NormalisedDropsVectorsOfLengthOneHundredThousandthOrLess) {
    EXPECT_EQ((Vec3{0.00001f, 0.0f, 0.0f}.Normalized()), Vec3::Zero());
    EXPECT_EQ((Vec3{0.0f, 0.0f, 0.0f}.Normalized()), Vec3::Zero());
    EXPECT_TRUE(Near(Vec3{0.00002f, 0.0f, 0.0f}.Normalized(), Vec3{1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(Vec3{3.0f, 0.0f, 4.0f}.Normalized(), Vec3{0.6f, 0.0f, 0.8f}));
}

TEST(Vec3Test, DistanceDotCross) {
    EXPECT_FLOAT_EQ(Vec3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(Vec3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    // Right-handed cross formula: up × forward = right, the basis of our left-handed space.
    EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
}

struct EulerCase {
    Vec3 degrees;
    Vec3 forward;  // where +z ends up
    Vec3 up;       // where +y ends up
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, TurnsAxesLikeZThenXThenY) {
    const EulerCase& c = GetParam();
    const Quat q = Quat::Euler(c.degrees);
    EXPECT_TRUE(Near(q * Vec3::Forward(), c.forward, 1e-5f));
    EXPECT_TRUE(Near(q * Vec3::Up(), c.up, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(
    Axes, EulerTest,
    ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},     // yaw right: forward turns to +x
                      EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // pitch down: forward turns to -y
                      EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},    // roll: up turns to -x
                      EulerCase{{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},   // x applied before y
                      EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 0, 1}}));  // z applied before y

TEST(EulerTest, ReadsBackInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {350, 5, 181}, {45, 270, 0}, {0, -90, 0}};
    for (const Vec3& degrees : cases) {
        const Vec3 back = Quat::Euler(degrees).EulerAngles();
        for (float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        EXPECT_TRUE(Near(Quat::Euler(back), Quat::Euler(degrees), 1e-5f)) << degrees.x << " " << degrees.y;
    }
    EXPECT_TRUE(Near(Quat::Euler(0, -90, 0).EulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST(EulerTest, NearAndAtGimbalLockStillRoundTrips) {
    for (float x : {90.0f, 89.9f, 89.0f, -89.95f, 270.0f}) {
        const Quat q = Quat::Euler(x, 30, 40);
        EXPECT_TRUE(Near(Quat::Euler(q.EulerAngles()), q, 1e-5f)) << x;
    }
}

// A quaternion's parts as stored, for comparing bit for bit: 0 and -0 differ.
std::vector<uint32_t> QuatBits(const Quat& newQ) {
    uint32_t out[4];
    std::memcpy(out, &newQ, sizeof out);
    return std::vector<uint32_t>(out, out + 4);
}

// The inline product must round exactly as glm's does: saved games and replays depend on every turn's bits.
TEST(QuatTest, ProductMatchesGlmBitForBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> part(-2.0f, 2.0f);
    for (int i = 0; i < 10000; ++i) {
        const Quat a{part(random), part(random), part(random), part(random)};
        const Quat b{part(random), part(random), part(random), part(random)};
        const glm::quat g = glm::quat(a.w, a.x, a.y, a.z) * glm::quat(b.w, b.x, b.y, b.z);
        ASSERT_EQ(QuatBits(a * b), QuatBits(Quat{g.x, g.y, g.z, g.w})) << i;
    }
    // Signed zeros, subnormals and large parts, where a subtraction done as an added negation could show:
    // every result's bits, zeros' signs included (no NaN can come of these).
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.0f, 1e-40f, -1e-40f, 1e18f, -3e-20f};
    std::uniform_int_distribution<size_t> pick(0, std::size(special) - 1);
    const auto any = [&] { return special[pick(random)]; };
    for (int i = 0; i < 20000; ++i) {
        const Quat a{any(), any(), any(), any()};
        const Quat b{any(), any(), any(), any()};
        const glm::quat g = glm::quat(a.w, a.x, a.y, a.z) * glm::quat(b.w, b.x, b.y, b.z);
        ASSERT_EQ(QuatBits(a * b), QuatBits(Quat{g.x, g.y, g.z, g.w})) << i;
    }
}

// Normalising sums the squares x, y, z, w in that order and divides each part by the root, as the turn of
// every spinning object each frame has always been worked out.
TEST(QuatTest, NormalisingRoundsAsTheScalarSumAndDivisions) {
    const auto scalar = [](const Quat& q) {
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (length < 1e-12f) return Quat::Identity();
        return Quat{q.x / length, q.y / length, q.z / length, q.w / length};
    };
    const Quat cases[] = {{0, 0, 0, 0},         {-0.0f, 0, -0.0f, 0},     {1e-13f, 0, 0, 0},     {0, 0, 0, 3},
                          {-0.0f, 2, -0.0f, 0}, {1e18f, -1e18f, 1, 0.5f}, {1e-20f, 2e-20f, 0, 0}};
    for (const Quat& q : cases) EXPECT_EQ(QuatBits(q.Normalized()), QuatBits(scalar(q))) << q.x << " " << q.w;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> part(-2.0f, 2.0f);
    for (int i = 0; i < 10000; ++i) {
        const Quat q{part(random), part(random), part(random), part(random)};
        ASSERT_EQ(QuatBits(q.Normalized()), QuatBits(scalar(q))) << i;
    }
}

TEST(QuatTest, RotatingAVectorMatchesGlmBitForBit) {
    const auto bits = [](const Vec3& v) {
        uint32_t out[3];
        std::memcpy(out, &v, sizeof out);
        return std::vector<uint32_t>(out, out + 3);
    };
    const auto glmRotated = [](const Quat& q, const Vec3& v) {
        const glm::vec3 g = glm::quat(q.w, q.x, q.y, q.z) * glm::vec3(v.x, v.y, v.z);
        return Vec3{g.x, g.y, g.z};
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The identity, and quaternions that compare equal to it, against vectors whose zeros and infinities
    // glm's zero terms can change.
    const Quat rotations[] = {Quat::Identity(), {-0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -0.0f, 1.0f},
                              Quat::Euler(0, 90, 0), Quat::Euler(10, 20, 30)};
    const Vec3 vectors[] = {{1, 2, 3}, {-0.0f, 1, 0}, {0, -0.0f, -0.0f}, {-0.0f, -0.0f, -0.0f},
                            {0, 0, 0}, {inf, 1, 2}, {1, -inf, 0}, {-2.5f, 0, -0.0f}};
    for (const Quat& q : rotations) {
        for (const Vec3& v : vectors) EXPECT_EQ(bits(q * v), bits(glmRotated(q, v))) << v.x << " " << v.y;
    }
    std::mt19937 random(11);
    std::uniform_real_distribution<float> part(-2.0f, 2.0f);
    for (int i = 0; i < 10000; ++i) {
        const Quat q = Quat{part(random), part(random), part(random), part(random)}.Normalized();
        const Vec3 v{part(random), part(random), part(random)};
        ASSERT_EQ(bits(q * v), bits(glmRotated(q, v))) << i;
        ASSERT_EQ(bits(Quat::Identity() * v), bits(glmRotated(Quat::Identity(), v))) << i;
    }
}

TEST(QuatTest, FromToRotationTurnsOneDirectionOntoAnother) {
    const Vec3 pairs[][2] = {
        {{0, 1, 0}, {1, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}};
    for (const auto& pair : pairs) {
        const Quat q = Quat::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(Near(q * pair[0].Normalized(), pair[1].Normalized(), 1e-5f));
    }
}

TEST(QuatTest, LookRotationPointsForwardAndKeepsUpUp) {
    const Quat q = Quat::LookRotation({0, -0.5f, -1.25f});
    EXPECT_TRUE(Near(q * Vec3::Forward(), Vec3{0, -0.5f, -1.25f}.Normalized(), 1e-5f));
    EXPECT_NEAR((q * Vec3::Right()).y, 0.0f, 1e-6f);  // no roll
    EXPECT_GT((q * Vec3::Up()).y, 0.0f);
    EXPECT_TRUE(Near(Quat::LookRotation({0, -1, 0}) * Vec3::Forward(), {0, -1, 0}, 1e-5f));
}

TEST(QuatTest, LerpClampsItsFractionAndStaysUnit) {
    const Quat a = Quat::Euler(0, 0, 0);
    const Quat b = Quat::Euler(0, 90, 0);
    EXPECT_TRUE(Near(Quat::Lerp(a, b, 2.0f), b));
    EXPECT_TRUE(Near(Quat::Lerp(a, b, -1.0f), a));
    const Quat half = Quat::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quat::Dot(half, half), 1.0f, 1e-6f);
    EXPECT_TRUE(Near(half, Quat::Euler(0, 45, 0), 1e-5f));
    // The negated target is the same rotation: no turn the long way round.
    const Quat negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(Near(Quat::Lerp(a, negated, 0.5f), Quat::Euler(0, 45, 0), 1e-5f));
}

}  // namespace
