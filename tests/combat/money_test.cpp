#include <gtest/gtest.h>

#include "combat/fixture.h"
#include "platform/physics.h"

namespace {

class MoneyTest : public CombatFixture {
protected:
    MoneyTest() { SaveSystem::PlayerData.money = 0; }

    Money& Drop(int64_t newValue, Vec3 newPosition = Vec3::Zero()) {
        GameObject* made = world.Instantiate("GameObjects/Money");
        made->SetPosition(newPosition);
        auto& box = made->AddComponent<BoxCollider>();
        box.isTrigger = true;
        auto* money = made->GetComponent<Money>();
        money->value = BigInteger(newValue);
        return *money;
    }
};

TEST_F(MoneyTest, UntouchedPickupClaimsItselfOnceAfterThirtySeconds) {
    Money& money = Drop(7);
    const Handle<Money> pickup = &money;
    Step(0.5f, 59);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
    EXPECT_TRUE(pickup);
    Step(0.5f);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(7));
    EXPECT_FALSE(pickup);
    ASSERT_EQ(worldInterface->ChildCount(), 1);
    EXPECT_EQ(worldInterface->GetChild(0).GetComponent<Text>()->text, "+7");
    Step(0.5f, 4);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(7));
}

TEST_F(MoneyTest, OnlyAnObjectWithASphereColliderCollectsIt) {
    const Handle<Money> pickup = &Drop(5);
    GameObject& wall = Make("Wall");
    wall.AddComponent<BoxCollider>();
    Step(0.1f, 2);
    EXPECT_TRUE(pickup);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));

    GameObject& collector = Make("Collector", nullptr, Vec3{0.2f, 0.0f, 0.0f});
    collector.AddComponent<SphereCollider>().radius = 0.5f;
    Step(0.1f);
    EXPECT_FALSE(pickup);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(5));
}

TEST_F(MoneyTest, TwoCollectorsTouchingAtOnceStillPayOnce) {
    Drop(5);
    for (float x : {0.1f, -0.1f})
        Make("Collector", nullptr, Vec3{x, 0.0f, 0.0f}).AddComponent<SphereCollider>();
    Step(0.1f);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(5));
    EXPECT_EQ(worldInterface->ChildCount(), 1);
}

TEST_F(MoneyTest, TenClaimsInOneFrameAddEveryAmountAndShowTenLabels) {
    for (int i = 0; i < 10; ++i) Drop(i * 100);
    Step(0.5f, 60);
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(4500));
    EXPECT_EQ(worldInterface->ChildCount(), 10);
    EXPECT_TRUE(controller->moneyAudio->IsPlaying());
}

TEST_F(MoneyTest, LabelOfAZeroPickupShowsPlusZeroAtScaleOneAboveThePickup) {
    Money& money = Drop(0, Vec3{0.3f, 1.0f, 0.2f});
    money.Claim();
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
    ASSERT_EQ(worldInterface->ChildCount(), 1);
    GameObject& label = worldInterface->GetChild(0);
    EXPECT_EQ(label.GetComponent<Text>()->text, "+0");
    EXPECT_TRUE(Near(label.LocalScale(), Vec3::One()));  // the template's scale is 2
    const Vec3 screen = world.MainCamera()->WorldToScreenPoint(Vec3{0.3f, 1.5f, 0.2f});
    EXPECT_TRUE(Near(label.Position(), screen, 1e-3f));
    auto* mover = label.GetComponent<LocalMove>();
    ASSERT_EQ(mover->targets.size(), 1u);
    EXPECT_TRUE(Near(mover->targets[0], label.LocalPosition() + Vec3{0.0f, 64.0f, 0.0f}));
    EXPECT_FLOAT_EQ(mover->velocity, 100.0f);  // the template's, not scaled
}

}  // namespace
