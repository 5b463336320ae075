// A new player's first minutes, played through the headless runner.
#include <algorithm>
#include <cmath>

#include "app/headless/fixture.h"
#include "combat/money.h"
#include "combat/monster.h"
#include "game/gameplay_manager.h"
#include "platform/engine.h"
#include "progress/save_system.h"

namespace {

using Json = nlohmann::ordered_json;

class NewPlayer : public HeadlessGame {
protected:
    void SetUp() override {
        Start();
        Frames(1);
    }

    void BuyPistol() {
        Press("BuyButton");
        ASSERT_EQ(SaveSystem::PlayerData.powerLevels->Count(), 1);
    }

    int Kills() const { return SaveSystem::PlayerData.spawnQuantity - 1; }
};

TEST_F(NewPlayer, SeesTheStartingScreen) {
    const Json state = State();
    EXPECT_EQ(state["texts"]["money"], "100");
    EXPECT_EQ(state["texts"]["level"], "Level 1");
    EXPECT_EQ(state["texts"]["scene"], "Infected City");
    EXPECT_EQ(state["texts"]["monster"], "Zombie");
    EXPECT_EQ(state["texts"]["buyButton"], "100");
    EXPECT_EQ(
        state["shown"],
        (Json{{"levelBar", true}, {"levelButton", false}, {"buyButton", true}, {"lockBackground", true}}));
    EXPECT_EQ(state["interactable"]["buyButton"], true);
    EXPECT_EQ(state["fill"]["levelBar"], 0.0);
    EXPECT_EQ(state["guns"], Json::array());
    for (const auto& tab : state["tabs"]) EXPECT_EQ(tab["interactable"], false) << tab;
    EXPECT_EQ(state["record"]["money"], "100");
    EXPECT_EQ(state["record"]["level"], 1);
    EXPECT_EQ(state["notices"], Json::array());
    // The buy button stands over the first tab.
    EXPECT_EQ(state["rects"]["BuyButton"][0].get<double>() + state["rects"]["BuyButton"][2].get<double>() / 2,
              state["rects"]["Tab0"][0].get<double>() + state["rects"]["Tab0"][2].get<double>() / 2);
}

TEST_F(NewPlayer, BuysThePistol) {
    BuyPistol();
    const Json state = State();
    // 100 paid for the pistol; it fired in its first frame at the monster that came at 0.1 s and earned 3.
    EXPECT_EQ(state["record"]["money"], "3");
    EXPECT_EQ(state["shown"]["lockBackground"], false);
    ASSERT_EQ(state["guns"].size(), 1u);
    EXPECT_EQ(state["guns"][0]["power"], "10");
    EXPECT_EQ(state["selected"], 0);
    EXPECT_EQ(state["tabs"][0]["selected"], true);
    EXPECT_EQ(state["texts"]["buyButton"], "5.5K");
    EXPECT_EQ(state["texts"]["power"], "Power 10");
    EXPECT_EQ(state["texts"]["speed"], "Speed 1");
    EXPECT_EQ(state["texts"]["income"], "Income 3");
    EXPECT_EQ(state["texts"]["powerButton"], "70");
    EXPECT_EQ(state["interactable"]["buyButton"], false);
}

TEST_F(NewPlayer, PistolFiresOnceASecondAndPaysThreeAShot) {
    BuyPistol();
    std::vector<double> paidAt;
    BigInteger last = SaveSystem::PlayerData.money;
    for (int frame = 0; frame < 200; ++frame) {  // ten seconds, before any pickup claims itself
        Frames(1);
        const BigInteger now = SaveSystem::PlayerData.money;
        if (now != last) {
            EXPECT_EQ(now - last, BigInteger(3)) << "frame " << frame;
            paidAt.push_back(GetWorld().PreciseTime());
        }
        last = now;
    }
    ASSERT_GE(paidAt.size(), 6u);
    // Shots fall one second apart; a shot while the next monster is on its way pays nothing, so a gap may be
    // two.
    for (size_t i = 1; i < paidAt.size(); ++i) {
        const double gap = paidAt[i] - paidAt[i - 1];
        EXPECT_NEAR(gap, std::round(gap), 1e-3) << "shot " << i;
        EXPECT_GE(std::round(gap), 1.0);
    }
}

TEST_F(NewPlayer, ShotLabelsRiseAndFade) {
    BuyPistol();
    ASSERT_TRUE(RunUntil([&] { return !ObjectsNamed("DamageText").empty(); }, 100));
    GameObject* damage = ObjectsNamed("DamageText").front();
    GameObject* income = ObjectsNamed("MoneyText").at(0);
    EXPECT_EQ(damage->GetComponent<Text>()->text, "10");
    EXPECT_EQ(income->GetComponent<Text>()->text, "+3");
    EXPECT_EQ(damage->Parent(), Controller().worldInterface.Get());
    const ObjectHandle damageHandle = damage->GetHandle();
    const ObjectHandle incomeHandle = income->GetHandle();
    const float startY = damage->LocalPosition().y;
    Frames(10);  // half a shot period
    ASSERT_TRUE(damageHandle);
    EXPECT_NEAR(damage->LocalPosition().y - startY, 32.0f, 4.0f);
    EXPECT_NEAR(damage->GetComponent<Text>()->color.a, 0.5f, 0.06f);
    Frames(11);  // the label lives one shot period, then it is gone
    EXPECT_FALSE(damageHandle);
    EXPECT_FALSE(incomeHandle);
}

TEST_F(NewPlayer, MonstersDieDropMoneyAndTheBarFillsInTenths) {
    BuyPistol();
    for (int kills = 1; kills <= 9; ++kills) {
        ASSERT_TRUE(RunUntil([&] { return Kills() == kills; }, 400)) << "kill " << kills;
        EXPECT_FLOAT_EQ(Controller().levelBar->fillAmount, kills / 10.0f);
        EXPECT_TRUE(State()["shown"]["levelBar"]);
    }
    EXPECT_GE(State()["pickups"].get<int>(), 1);
    ASSERT_TRUE(RunUntil([&] { return SaveSystem::PlayerData.levelComplete; }, 400));
    EXPECT_EQ(SaveSystem::PlayerData.spawnQuantity, 10);  // the killing blow; the body is still there
    ASSERT_TRUE(RunUntil([&] { return Kills() == 10; }, 40));
    Json state = State();
    EXPECT_EQ(state["shown"]["levelButton"], true);
    EXPECT_EQ(state["shown"]["levelBar"], false);
    EXPECT_EQ(state["texts"]["scene"], "");

    Press("LevelButton");
    state = State();
    EXPECT_EQ(state["record"]["level"], 2);
    EXPECT_EQ(state["record"]["basicHealth"], "30");
    EXPECT_EQ(state["record"]["levelComplete"], false);
    EXPECT_EQ(state["texts"]["level"], "Level 2");
    EXPECT_EQ(state["shown"]["levelButton"], false);
    EXPECT_EQ(state["fill"]["levelBar"], 0.0);
    ASSERT_TRUE(
        RunUntil([&] { return Controller().monster && Controller().monster->FullHealth() == 30; }, 10));
}

TEST_F(NewPlayer, PickupLyingThirtySecondsClaimsItself) {
    BuyPistol();
    ASSERT_TRUE(RunUntil([&] { return !Pickups().empty(); }, 200));
    const Money* pickup = Pickups().front();
    EXPECT_EQ(pickup->value, BigInteger(6));  // full health 20 × 3 / 10, one pickup below level 5
    const ObjectHandle handle = pickup->Object().GetHandle();
    Frames(598);  // 29.9 s
    ASSERT_TRUE(handle);
    const BigInteger before = SaveSystem::PlayerData.money;
    ASSERT_TRUE(RunUntil([&] { return !handle; }, 4));
    // The claim pays 6; the gun may have paid a shot in the same frame.
    const BigInteger paid = SaveSystem::PlayerData.money - before;
    EXPECT_TRUE(paid == BigInteger(6) || paid == BigInteger(9)) << paid.ToString();
    const auto labels = ObjectsNamed("MoneyText");
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](GameObject* each) { return each->GetComponent<Text>()->text == "+6"; }));
}

TEST_F(NewPlayer, TapOnTheGroundSendsTheCollectorToThePickups) {
    BuyPistol();
    ASSERT_TRUE(RunUntil([&] { return !Pickups().empty(); }, 200));
    Frames(20);  // the pickup has fallen to the floor
    GameObject* pickup = &Pickups().front()->Object();
    const ObjectHandle handle = pickup->GetHandle();
    const Vec3 place = pickup->Position();
    const Vec3 screen = GetWorld().MainCamera()->WorldToScreenPoint(place);
    const BigInteger before = SaveSystem::PlayerData.money;
    Hide();  // no shot pays in between, so the claim is all that changes the money
    Tap(screen.x, GetWorld().ScreenHeight() - screen.y);
    EXPECT_FALSE(handle);
    EXPECT_EQ(SaveSystem::PlayerData.money - before, BigInteger(6));
    GameObject* collector = GetWorld().Find("Collector");
    EXPECT_LT(Vec3::Distance(collector->Position(), Vec3{place.x, 0.0f, place.z}), 1.5f);
    Show();
    Frames(12);  // 0.5 s later the collector is back at rest, far under the floor
    EXPECT_LT(collector->Position().y, -10.0f);
}

}  // namespace
