/*
 * Runs whole frames of the real scene and checks what the per-frame routine does with touches, the
 * balance, the shop buttons and the sky. Most tests follow one pattern: Play starts the game, a
 * value is then set by hand to something the routine would have to change or leave alone, and one
 * more frame shows which happened. State set before that last frame is therefore part of the
 * check, not mere preparation.
 */
#include <gtest/gtest.h>

#include "behaviours/local_resize.h"
#include "behaviours/move_after_time.h"
#include "core/data.h"
#include "game/fixture.h"
#include "platform/widgets.h"
#include "progress/save_system.h"

namespace {

class FrameLoopTest : public GameFixture {
protected:
    // The window point (origin top left) that shows a world point.
    Vec2 WindowPointOf(const Vec3& newWorld) const {
        const Vec3 screen = world.MainCamera()->WorldToScreenPoint(newWorld);
        // Screen y grows upwards and touch y downwards, so the height is mirrored: on a screen
        // 1000 high, 300 becomes 700.
        return Vec2{screen.x, world.ScreenHeight() - screen.y};
    }
    GameObject& Collector() const { return *world.Find("Collector"); }
    float CollectorCountdown() const { return Collector().GetComponent<MoveAfterTime>()->CurrentTime(); }
    Button& Buy() const { return *UnderInterface("BuyButton")->GetComponent<Button>(); }
};

TEST_F(FrameLoopTest, TouchMovesTheCollectorOnlyInTheFrameItBegins) {
    Play(PlayerData{});
    const Vec3 first = {2.0f, 0.0f, -1.5f};
    world.GetInput().BeginTouch(0, WindowPointOf(first));
    world.Frame(kFrame);
    EXPECT_TRUE(Near(Collector().Position(), first, 1e-3f));
    // Read after the frame that began the touch, to serve as the reference for both a running and
    // a restarted countdown.
    const float countdown = CollectorCountdown();
    EXPECT_GT(countdown, 0.0f);

    // A spot no touch here points at: if the held finger placed the collector again, it would
    // leave this position.
    Collector().SetPosition(Vec3{9.0f, 9.0f, 9.0f});
    world.Frame(kFrame);  // the finger stays down
    EXPECT_TRUE(Near(Collector().Position(), Vec3{9.0f, 9.0f, 9.0f}));
    EXPECT_LT(CollectorCountdown(), countdown);

    const Vec3 second = {-2.0f, 0.0f, -1.0f};
    // The release needs a frame of its own so that the next touch of finger 0 counts as a new one.
    world.GetInput().EndTouch(0);
    world.Frame(kFrame);
    world.GetInput().BeginTouch(0, WindowPointOf(second));
    world.Frame(kFrame);
    EXPECT_TRUE(Near(Collector().Position(), second, 1e-3f));
    EXPECT_FLOAT_EQ(CollectorCountdown(), countdown);  // restarted
}

TEST_F(FrameLoopTest, SecondFingerDoesNotMoveTheCollector) {
    Play(PlayerData{});
    world.GetInput().BeginTouch(0, WindowPointOf(Vec3{2.0f, 0.0f, -1.5f}));
    world.Frame(kFrame);
    Collector().SetPosition(Vec3{9.0f, 9.0f, 9.0f});
    // Finger 0 is still down, so this touch does begin in this frame but belongs to finger 1, and
    // the collector must ignore it.
    world.GetInput().BeginTouch(1, WindowPointOf(Vec3{-2.0f, 0.0f, -1.0f}));
    world.Frame(kFrame);
    EXPECT_TRUE(Near(Collector().Position(), Vec3{9.0f, 9.0f, 9.0f}));
}

struct MoneyCase {
    int64_t money;
    const char* text;
    bool affordable;
};

class MoneyDisplayTest : public FrameLoopTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyDisplayTest, MoneyTextAndTheBuyButtonsPulseFollowTheBalance) {
    Play(PlayerData{});
    // A scale caught in the middle of a pulse. When the gun is too dear, the frame must both stop
    // the pulse and put the scale back to 1, or the button would stay enlarged.
    Buy().Object().SetLocalScale(Vec3{1.07f, 1.07f, 1.0f});
    SaveSystem::PlayerData.money = BigInteger(GetParam().money);
    world.Frame(kFrame);
    EXPECT_EQ(TextAt("MenuPart/MoneyImage"), GetParam().text);
    EXPECT_EQ(Buy().interactable, GetParam().affordable);
    EXPECT_EQ(Buy().Object().GetComponent<LocalResize>()->enabled, GetParam().affordable);
    if (!GetParam().affordable) {
        EXPECT_TRUE(Near(Buy().Object().LocalScale(), Vec3::One()));
    }
    // The balance was changed only in memory, so finding it in the file shows that it was saved by
    // the end of that single frame.
    EXPECT_EQ(Saved().money, BigInteger(GetParam().money));
}

// With no gun owned the next one is the pistol at 100, so 99 and 100 sit on either side of the
// price. The text shortens from 1000 on: 12345 / 1000 = 12.345 is shown as 12.3K.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyDisplayTest,
                         ::testing::Values(MoneyCase{99, "99", false}, MoneyCase{100, "100", true},
                                           MoneyCase{999, "999", true}, MoneyCase{1000, "1K", true},
                                           MoneyCase{12345, "12.3K", true}));

TEST_F(FrameLoopTest, WithoutAGunTheUpgradeButtonsKeepTheirState) {
    Play(PlayerData{});
    auto* power =
        UnderInterface("UpgradePart/TabPart/UpgradeBackground/PowerPart/Button")->GetComponent<Button>();
    auto* speed =
        UnderInterface("UpgradePart/TabPart/UpgradeBackground/SpeedPart/Button")->GetComponent<Button>();
    // Each flag is the opposite of what a price check would give: power stays on with no money,
    // and speed stays off with a billion.
    power->interactable = true;
    speed->interactable = false;
    SaveSystem::PlayerData.money = 0;
    world.Frame(kFrame);
    EXPECT_TRUE(power->interactable);
    SaveSystem::PlayerData.money = BigInteger::FromDecimal("1000000000").value();
    world.Frame(kFrame);
    EXPECT_FALSE(speed->interactable);
}

TEST_F(FrameLoopTest, UpgradeButtonsFollowTheirPricesOnceAGunIsOwned) {
    PlayerData record = WithGuns(1);
    record.money = 70;  // the pistol's first upgrades cost 70 each
    // Only speed is at level 2, where the next step costs 140. The balance of 70 equals the other
    // two prices exactly, so it also shows that an equal amount is enough.
    record.speedLevels->Set(0, 2);
    Play(record);
    auto button = [&](const char* part) {
        return UnderInterface(std::string("UpgradePart/TabPart/UpgradeBackground/") + part + "/Button")
            ->GetComponent<Button>()
            ->interactable;
    };
    EXPECT_TRUE(button("PowerPart"));
    EXPECT_FALSE(button("SpeedPart"));  // 140
    EXPECT_TRUE(button("IncomePart"));
}

TEST_F(FrameLoopTest, WithAllTenGunsTheBuyButtonKeepsItsLastFlag) {
    PlayerData record = WithGuns(10);
    record.money = 0;
    Play(record);
    // With a balance of 0 a price check would clear this flag, so its survival shows that no price
    // is compared once all ten guns are owned.
    Buy().interactable = true;
    world.Frame(kFrame);
    EXPECT_TRUE(Buy().interactable);
    EXPECT_FALSE(Buy().Object().ActiveSelf());  // no gun left to sell
}

TEST_F(FrameLoopTest, SkyTurnsWithGameTime) {
    Play(PlayerData{});
    // Ten frames of half a second add 5 seconds. The angle is compared with world.Time() and not
    // with 5, because Play has already run a frame.
    for (int i = 0; i < 10; ++i) world.Frame(0.5f);
    ASSERT_TRUE(world.Skybox());
    EXPECT_FLOAT_EQ(world.Skybox()->GetFloat("_Rotation"), world.Time());
}

}  // namespace
