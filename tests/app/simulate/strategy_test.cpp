// The autoplayer's choices, tried on made-up screens.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/simulate/autoplayer.h"
#include "app/simulate/numbers.h"
#include "app/simulate/strategy.h"
#include "core/data.h"
#include "game/gun_stats.h"

namespace {

// Owned guns of the table at the given levels (power, speed, income), with their stats by the shop's
// formulas.
GameView ViewWithGuns(const std::vector<std::array<int32_t, 3>>& newLevels, int64_t newMoney = 0) {
    GameView view;
    view.money = BigInteger(newMoney);
    for (size_t i = 0; i < newLevels.size(); ++i) {
        const GunData& row = Data::GunDatas()[i];
        GunView gun;
        gun.powerLevel = newLevels[i][0];
        gun.speedLevel = newLevels[i][1];
        gun.incomeLevel = newLevels[i][2];
        gun.power = GunPowerAt(row, gun.powerLevel);
        gun.speed = GunSpeedAt(row, gun.speedLevel);
        gun.income = GunIncomeAt(row, gun.incomeLevel);
        view.guns.push_back(gun);
    }
    return view;
}

std::string NameOf(const std::optional<Purchase>& newPurchase) {
    return newPurchase ? newPurchase->Name() : "none";
}

TEST(SimulateStrategy, OffersTheNextGunAndEveryUpgradeAtShopPrices) {
    const auto fresh = PurchasesOnOffer(ViewWithGuns({}));
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].Name(), "buy Pistol");
    EXPECT_EQ(fresh[0].price, BigInteger(100));

    // Pistol at power 4, speed 2, income 3: the next levels cost 280, 140 and 210.
    const auto offer = PurchasesOnOffer(ViewWithGuns({{4, 2, 3}}));
    ASSERT_EQ(offer.size(), 4u);
    EXPECT_EQ(offer[0].Name(), "buy SubmachineGun");
    EXPECT_EQ(offer[1].price, BigInteger(280));
    EXPECT_EQ(offer[2].price, BigInteger(140));
    EXPECT_EQ(offer[3].price, BigInteger(210));

    // With all ten owned nothing is for sale but upgrades.
    const auto full = PurchasesOnOffer(ViewWithGuns(std::vector<std::array<int32_t, 3>>(10, {1, 1, 1})));
    EXPECT_EQ(full.size(), 30u);
    EXPECT_EQ(full[0].Name(), "Pistol power");
}

TEST(SimulateStrategy, CheapestAndBestValueDisagreeWhereTheyShould) {
    struct Case {
        const char* what;
        std::vector<std::array<int32_t, 3>> levels;
        const char* cheapest;
        const char* bestValue;
    };
    const Case cases[] = {
        {"new record", {}, "buy Pistol", "buy Pistol"},
        // The submachine gun adds 650 per second for 5500; the pistol's power 5 for 70.
        {"pistol only", {{1, 1, 1}}, "Pistol power", "buy SubmachineGun"},
        // Pistol at 10 costs 700 a level; the shotgun adds 32500 per second for 310000, the best ratio.
        {"pistol grown", {{10, 10, 10}, {1, 1, 1}}, "Pistol power", "buy Shotgun"},
        // Equal prices: the first on offer (power before speed before income).
        {"equal prices", {{2, 1, 1}}, "Pistol speed", "buy SubmachineGun"},
    };
    for (const Case& each : cases) {
        const GameView view = ViewWithGuns(each.levels);
        EXPECT_EQ(NameOf(Cheapest(view)), each.cheapest) << each.what;
        EXPECT_EQ(NameOf(BestValue(view)), each.bestValue) << each.what;
    }
}

TEST(SimulateStrategy, PassesOverPurchasesNotWorthATouch) {
    // Late in a run: the pistol at levels in the hundred thousands, eight more guns at level 1. Its next
    // levels still have a fine ratio but add next to nothing; buying them one touch at a time would keep the
    // shop from the rest.
    std::vector<std::array<int32_t, 3>> levels(9, {1, 1, 1});
    levels[0] = {119092, 138884, 71456};
    const GameView view = ViewWithGuns(levels);
    const BigInteger floor = OutputPerSecond(view) / BigInteger(kWorthATouch);
    for (Strategy strategy : {&Cheapest, &BestValue}) {
        const auto chosen = strategy(view);
        ASSERT_TRUE(chosen);
        EXPECT_NE(chosen->gun, 0) << chosen->Name();
        EXPECT_GE(GainPerSecond(view, *chosen), floor) << chosen->Name();
    }
    // When no purchase adds a thousandth of the output, the largest gains still set the bar: the pistol stays
    // out. (All ten guns, the pistol at those levels, the others at 800: nothing adds 0.1 % any more.)
    std::vector<std::array<int32_t, 3>> late(10, {800, 800, 800});
    late[0] = {119092, 138884, 71456};
    const GameView lateView = ViewWithGuns(late);
    const auto lateChoice = Cheapest(lateView);
    ASSERT_TRUE(lateChoice);
    EXPECT_NE(lateChoice->gun, 0) << lateChoice->Name();
    EXPECT_FALSE(PurchasesWorthATouch(lateView).empty());
}

TEST(SimulateStrategy, SpeedPastTheCapStillCountsAsGain) {
    // The flamethrower fires at the cap of 20 from level 1; its next speed level still adds damage and
    // income.
    GameView view = ViewWithGuns(std::vector<std::array<int32_t, 3>>(6, {1, 1, 1}));
    const Purchase speed{Purchase::Kind::Speed, 5, BigInteger(1)};
    // (156250000 + 46875000) per shot × (25 - 20) shots per second.
    EXPECT_EQ(GainPerSecond(view, speed), BigInteger(int64_t{1015625000}));
}

TEST(SimulateStrategy, NamesAreTheCommandLineOnes) {
    for (const std::string& name : StrategyNames()) EXPECT_NE(StrategyByName(name), nullptr) << name;
    EXPECT_EQ(StrategyByName("random"), nullptr);
}

TEST(SimulateNumbers, ScalesAndMeasuresAmountsOfAnySize) {
    const BigInteger huge = *BigInteger::FromDecimal("3" + std::string(194, '0'));
    EXPECT_EQ(ScaleByFloat(huge, 0.25f), *BigInteger::FromDecimal("75" + std::string(192, '0')));
    EXPECT_EQ(ScaleByFloat(BigInteger(7), 1.5f), BigInteger(10));    // 10.5 truncated
    EXPECT_EQ(ScaleByFloat(BigInteger(-7), 1.5f), BigInteger(-10));  // toward zero, as the division does
    EXPECT_EQ(ScaleByFloat(BigInteger(1000), 1.0e10f), BigInteger(int64_t{10000000000000}));
    EXPECT_EQ(ScaleByFloat(huge, 0.0f), BigInteger(0));
    EXPECT_EQ(ScaleByFloat(huge, std::numeric_limits<float>::quiet_NaN()), BigInteger(0));
    EXPECT_NEAR(Log10Of(huge), 194.0 + std::log10(3.0), 1e-9);
    EXPECT_NEAR(Log10Of(BigInteger(1000)), 3.0, 1e-12);
    EXPECT_EQ(Log10Of(BigInteger(0)), 0.0);
}

// A screen with the level button, a pickup and an affordable pistol power upgrade, as needed per case.
struct Screen {
    GameView view = ViewWithGuns({{1, 1, 1}}, 1000000);
    Screen() {
        view.selected = 0;
        for (int t = 0; t < 5; ++t) view.tabs[static_cast<size_t>(t)] = {t, {true, t < 1}, t == 0};
        view.buyButton = {true, true};
        view.powerButton = view.speedButton = view.incomeButton = {true, true};
    }
};

std::string Describe(const std::optional<InputEvent>& newTouch) {
    if (!newTouch) return "none";
    if (newTouch->kind == InputEvent::Kind::Press) return "press " + newTouch->name;
    return "tap";
}

TEST(SimulateAutoplayer, PressesTheLevelButtonFirstThenTakesTurnsBetweenMoneyAndShop) {
    Screen screen;
    screen.view.levelButton = {true, true};
    screen.view.pickups = {{500.0f, 900.0f}};
    Autoplayer player(&BestValue);
    EXPECT_EQ(Describe(player.Act(screen.view, 1)), "press LevelButton");

    screen.view.levelButton.shown = false;
    // Too soon: the last tap has not lifted yet, and less than an interval has gone by.
    screen.view.time = 0.1;
    EXPECT_FALSE(player.Ready(screen.view.time, 2));
    EXPECT_EQ(Describe(player.Act(screen.view, 2)), "none");
    screen.view.time = 0.2;
    EXPECT_EQ(Describe(player.Act(screen.view, 3)), "tap");
    screen.view.time = 0.4;
    EXPECT_EQ(Describe(player.Act(screen.view, 5)), "press BuyButton");
    screen.view.time = 0.6;
    EXPECT_EQ(Describe(player.Act(screen.view, 7)), "tap");
}

TEST(SimulateAutoplayer, SavesUpAndPagesTheTabsTowardTheGunItUpgrades) {
    Screen screen;
    // Eight guns, gun 3 selected, the strip showing guns 0 to 4; the player wants the pistol's power (70).
    screen.view = ViewWithGuns(std::vector<std::array<int32_t, 3>>(8, {1, 1, 1}), 69);
    for (int t = 0; t < 5; ++t) screen.view.tabs[static_cast<size_t>(t)] = {t, {true, true}, t == 3};
    screen.view.powerButton = {true, false};
    screen.view.selected = 3;
    Autoplayer player([](const GameView&) -> std::optional<Purchase> {
        return Purchase{Purchase::Kind::Power, 0, BigInteger(70)};
    });
    // 69 is short of the 70 it costs: nothing is touched, but the target is known.
    EXPECT_EQ(Describe(player.Act(screen.view, 1)), "none");
    EXPECT_EQ(NameOf(player.Target()), "Pistol power");

    screen.view.money = BigInteger(70);
    screen.view.time = 1.0;
    EXPECT_EQ(Describe(player.Act(screen.view, 10)), "press Tab0");

    // Gun 7 is off the strip of guns 0 to 4: the nearest owned tab (gun 4) pages toward it.
    for (int t = 0; t < 5; ++t) screen.view.tabs[static_cast<size_t>(t)].selected = t == 0;
    screen.view.selected = 0;
    Autoplayer seeker([](const GameView&) -> std::optional<Purchase> {
        return Purchase{Purchase::Kind::Power, 7, BigInteger(1)};
    });
    EXPECT_EQ(Describe(seeker.Act(screen.view, 1)), "press Tab4");
}

}  // namespace
