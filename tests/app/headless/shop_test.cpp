// The upgrade panel and the gun ring, played through the headless runner.
#include <cmath>

#include "app/headless/fixture.h"
#include "behaviours/local_resize.h"
#include "combat/gun.h"
#include "game/gameplay_manager.h"
#include "platform/engine.h"
#include "progress/save_system.h"
#include "support/world_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

class Shop : public HeadlessGame {
protected:
    // Starts with the record and stands time still, so no shot pays while the test counts money.
    void StartStill(const PlayerData& newRecord) {
        WriteRecord(newRecord);
        Start();
        Hide();
        Frames(1);
    }
};

TEST_F(Shop, UpgradesRaiseOneRowAtRisingPrices) {
    PlayerData record = RecordWithGuns(1);
    record.money = 100000;
    StartStill(record);
    struct Step {
        const char* button;
        const char* paid;
        const char* levelKey;
        const char* level;
        const char* statKey;
        const char* stat;
        const char* priceKey;
        const char* price;
    };
    // Pistol: price 100, power 10, speed 1, income 3. Price of level L: 100 × L × 7 / 10.
    const Step steps[] = {
        {"PowerButton", "70", "powerLevel", "Level 2", "power", "Power 15", "powerButton", "140"},
        {"PowerButton", "140", "powerLevel", "Level 3", "power", "Power 20", "powerButton", "210"},
        {"PowerButton", "210", "powerLevel", "Level 4", "power", "Power 25", "powerButton", "280"},
        {"SpeedButton", "70", "speedLevel", "Level 2", "speed", "Speed 1.25", "speedButton", "140"},
        {"IncomeButton", "70", "incomeLevel", "Level 2", "income", "Income 6", "incomeButton", "140"},
        {"IncomeButton", "140", "incomeLevel", "Level 3", "income", "Income 9", "incomeButton", "210"},
    };
    for (const Step& step : steps) {
        const BigInteger before = SaveSystem::PlayerData.money;
        Press(step.button);
        EXPECT_EQ((before - SaveSystem::PlayerData.money).ToString(), step.paid) << step.button;
        const Json texts = State()["texts"];
        EXPECT_EQ(texts[step.levelKey], step.level);
        EXPECT_EQ(texts[step.statKey], step.stat);
        EXPECT_EQ(texts[step.priceKey], step.price);
    }
    const Json state = State();
    EXPECT_EQ(state["record"]["powerLevels"], Json::array({4}));
    EXPECT_EQ(state["record"]["speedLevels"], Json::array({2}));
    EXPECT_EQ(state["record"]["incomeLevels"], Json::array({3}));
    EXPECT_EQ(state["guns"][0]["speed"], 1.25);
    // The other rows kept their prices.
    EXPECT_EQ(state["texts"]["speedButton"], "140");
}

TEST_F(Shop, ButtonsFollowTheMoneyAndUnaffordableOnesDoNothing) {
    PlayerData record = RecordWithGuns(1);
    record.money = 70;  // exactly the first upgrade
    StartStill(record);
    EXPECT_EQ(State()["interactable"]["powerButton"], true);
    Press("PowerButton");
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
    EXPECT_EQ(State()["interactable"]["powerButton"], false);
    Press("PowerButton");  // not interactable now: the touch does nothing
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
    EXPECT_EQ((*SaveSystem::PlayerData.powerLevels)[0], 2);
}

TEST_F(Shop, BuyButtonPulsesWhileAffordableAndRestsAtScaleOne) {
    Start();
    GameObject& buy = Controller().GetBuyButton()->Object();
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, buy.LocalScale().x);
    }
    EXPECT_GT(largest, 1.02f);  // 100 money, the pistol costs 100: it pulses
    EXPECT_LE(largest, 1.1f);
    EXPECT_TRUE(buy.GetComponent<LocalResize>()->enabled);
    Press("BuyButton");  // money 0 then, the next gun costs 5500
    EXPECT_FALSE(buy.GetComponent<LocalResize>()->enabled);
    EXPECT_TRUE(Near(buy.LocalScale(), Vec3::One(), 0.0f));
    Frames(5);
    EXPECT_TRUE(Near(buy.LocalScale(), Vec3::One(), 0.0f));
}

struct Page {
    int owned;
    const char* press;  // a tab to touch after start-up, or nullptr
    int guns[5];        // what the tabs show
    int selectedTab;
    bool buyShown;
    int buyTab;  // the tab the buy button stands over
};

class TabPaging : public Shop, public ::testing::WithParamInterface<Page> {};

TEST_P(TabPaging, ShowsTheSelectedGunsPage) {
    const Page& page = GetParam();
    PlayerData record = RecordWithGuns(page.owned);
    StartStill(record);
    if (page.press != nullptr) Press(page.press);
    const Json state = State();
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(state["tabs"][t]["gun"], page.guns[t]) << "tab " << t;
        EXPECT_EQ(state["tabs"][t]["selected"], t == page.selectedTab) << "tab " << t;
        EXPECT_EQ(state["tabs"][t]["interactable"], page.guns[t] < page.owned) << "tab " << t;
    }
    EXPECT_EQ(state["shown"]["buyButton"], page.buyShown);
    if (page.buyShown) {
        const auto& buy = state["rects"]["BuyButton"];
        const auto& tab = state["rects"]["Tab" + std::to_string(page.buyTab)];
        EXPECT_NEAR(buy[0].get<double>() + buy[2].get<double>() / 2,
                    tab[0].get<double>() + tab[2].get<double>() / 2, 0.5);
    }
}

// With n guns the last one is selected at start; the pressed tab shows the gun it held before the press.
INSTANTIATE_TEST_SUITE_P(Guns, TabPaging,
                         testing::Values(Page{1, nullptr, {0, 1, 2, 3, 4}, 0, true, 1},
                                         Page{2, nullptr, {0, 1, 2, 3, 4}, 1, true, 2},
                                         Page{3, nullptr, {0, 1, 2, 3, 4}, 2, true, 3},
                                         Page{7, nullptr, {4, 5, 6, 7, 8}, 2, true, 3},
                                         Page{8, nullptr, {5, 6, 7, 8, 9}, 2, true, 3},
                                         Page{9, nullptr, {5, 6, 7, 8, 9}, 3, true, 4},
                                         Page{10, nullptr, {5, 6, 7, 8, 9}, 4, false, 0},
                                         Page{7, "Tab0", {2, 3, 4, 5, 6}, 2, false, 0},
                                         Page{3, "Tab0", {0, 1, 2, 3, 4}, 0, true, 3},
                                         Page{10, "Tab0", {3, 4, 5, 6, 7}, 2, false, 0}));

TEST_F(Shop, TabTouchesPageThroughTheGuns) {
    StartStill(RecordWithGuns(7));
    Press("Tab0");  // gun 4
    Press("Tab1");  // gun 3
    Press("Tab0");  // gun 1: the first page, and gun 7 (the next to buy) is not on it
    Json state = State();
    EXPECT_EQ(state["selected"], 1);
    EXPECT_EQ(state["tabs"][1]["selected"], true);
    EXPECT_EQ(state["shown"]["buyButton"], false);
    Press("Tab1");  // the selected tab ignores touches: nothing changes
    EXPECT_EQ(State()["selected"], 1);
    EXPECT_EQ(State()["texts"]["power"], "Power 100");
}

PlayerData RankedRecord() {
    PlayerData record = RecordWithGuns(3);
    // Powers: pistol 10 × 20 / 2 = 100 (equal to the submachine gun's), shotgun 50000.
    record.powerLevels->Set(0, 19);
    // Incomes: pistol 3 × 10000 = 30000, submachine gun 30, shotgun 15000.
    record.incomeLevels->Set(0, 10000);
    return record;
}

TEST_F(Shop, RankOrdersSortWeakestFirstAndEqualsByIndex) {
    PlayerData record = RankedRecord();
    record.money = BigInteger(int64_t{10000000});
    StartStill(record);
    Json state = State();
    EXPECT_EQ(state["powerIds"], Json::array({0, 1, 2}));
    EXPECT_EQ(state["incomeIds"], Json::array({1, 2, 0}));
    EXPECT_EQ(state["selected"], 2);
    Press("Tab0");         // the pistol
    Press("PowerButton");  // 10 × 21 / 2 = 105: past the submachine gun, still below the shotgun
    state = State();
    EXPECT_EQ(state["powerIds"], Json::array({1, 0, 2}));
    Press("SpeedButton");  // speed ranks nothing
    EXPECT_EQ(State()["powerIds"], Json::array({1, 0, 2}));
    EXPECT_EQ(State()["incomeIds"], Json::array({1, 2, 0}));
}

class RingLayout : public Shop, public ::testing::WithParamInterface<int> {};

// The angle of a point about the vertical axis, in degrees from +z.
float Bearing(const Vec3& newPoint) {
    return std::atan2(newPoint.x, newPoint.z) * Mathf::kRad2Deg;
}

float AngleBetween(float newA, float newB) {
    float difference = std::fmod(std::fabs(newA - newB), 360.0f);
    return difference > 180.0f ? 360.0f - difference : difference;
}

TEST_P(RingLayout, GunsStandEvenlyOnTwoRingsAimingAtTheAxis) {
    const int owned = GetParam();
    StartStill(RecordWithGuns(owned));
    const auto& guns = Controller().Guns();
    ASSERT_EQ(static_cast<int>(guns.size()), owned);
    const int lower = std::min(owned, 5);
    for (int i = 0; i < owned; ++i) {
        const GameObject& gun = guns[i]->Object();
        const bool upper = i >= 5;
        const Vec3 position = gun.Position();
        EXPECT_NEAR(position.y, upper ? 2.5f : 1.5f, 1e-4f) << "gun " << i;
        EXPECT_NEAR(std::hypot(position.x, position.z), upper ? 1.0f : 1.25f, 1e-4f) << "gun " << i;
        // Aiming at the ring's point on the axis.
        const Vec3 aim = Vec3{0.0f, upper ? 1.5f : 1.0f, 0.0f} - position;
        EXPECT_TRUE(Near(gun.Forward(), aim.Normalized(), 1e-4f)) << "gun " << i;
        const int count = upper ? owned - 5 : lower;
        const int first = upper ? 5 : 0;
        const float step = static_cast<float>(360 / count);
        const float offset = upper ? 36.0f : 0.0f;
        // Each turn after a gun is placed carries it on, so over the full circle gun k ends k steps back from
        // the placement point (the upper ring's point turned by 36 degrees the same way).
        const float expected = -(offset + step * static_cast<float>(i - first));
        EXPECT_LT(AngleBetween(Bearing(position), expected), 1e-2f)
            << "gun " << i << " at " << Bearing(position);
    }
    EXPECT_TRUE(Near(guns[0]->Object().Position(), {0.0f, 1.5f, 1.25f}, 1e-4f));
    EXPECT_TRUE(Near(Controller().GetAxis()->Rotation(), Quat::Identity(), 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Counts, RingLayout, testing::Values(1, 5, 6, 10));

}  // namespace
