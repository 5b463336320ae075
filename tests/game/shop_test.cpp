/*
 * Checks buying guns, upgrading them and the tabs that show them. Tests load a record with a
 * chosen number of guns and money, press the controller's buttons directly, and compare three
 * things that must agree: the saved record, the stats and order lists of the live guns, and the
 * interface. Five tabs show a window onto ten guns, with the buy button placed over the tab of the
 * next gun for sale. Upgrades apply to the selected gun, so tests select a gun before they upgrade
 * it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "combat/gun.h"
#include "core/algorithm.h"
#include "core/data.h"
#include "game/fixture.h"
#include "game/tab_button.h"
#include "platform/widgets.h"
#include "progress/save_system.h"

namespace {

class ShopTest : public GameFixture {
protected:
    GameObject& TabPart() const { return *Controller().tabPart; }
    Button& Buy() const { return *Controller().GetBuyButton(); }
    std::shared_ptr<Sprite> Background(int newIndex) const {
        // at() checks the index, so a sheet with too few sprites throws here instead of reading
        // past its end.
        return world.GetResources().LoadSheet("Sprites/Backgrounds").at(static_cast<size_t>(newIndex));
    }
    // What a touch on the tab of gun newId does.
    void Select(int32_t newId) {
        // The release comes first because the update changes which gun is selected; in the
        // opposite order the old tab could no longer be found from the selection.
        Controller().ReleaseSelectedTab();
        Controller().UpdateUpgrade(newId);
    }
    // Without a child name the text comes from the first Text found under the part, which is its
    // level line. A missing object or text gives "<missing>", so the comparison fails with a
    // readable value instead of following a null pointer.
    std::string Row(const char* newPart, const char* newChild = nullptr) const {
        std::string path = std::string("UpgradePart/TabPart/UpgradeBackground/") + newPart;
        if (newChild) path += std::string("/") + newChild;
        GameObject* object = UnderInterface(path);
        Text* text = object ? object->GetComponentInChildren<Text>(true) : nullptr;
        return text ? text->text : "<missing>";
    }
};

// The expected page for a number of owned guns and a selection. The two tab fields are positions
// from 0 to 4 on the page, not gun ids.
struct PageCase {
    const char* name;
    int owned;
    int32_t select;
    std::vector<int32_t> tabIds;
    int selectedTab;  // -1: none
    int buyTab;       // -1: hidden
};

class TabPagingTest : public ShopTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(TabPagingTest, TabsPageAroundTheSelectedGun) {
    const PageCase& c = GetParam();
    Play(WithGuns(c.owned));
    // With no guns there is nothing to select, and the page is checked as the start left it.
    if (c.owned > 0) Select(c.select);
    const auto& tabs = Controller().TabButtons();
    ASSERT_EQ(tabs.size(), 5u);
    for (size_t t = 0; t < tabs.size(); ++t) {
        const TabButton& tab = *tabs[t];
        EXPECT_EQ(tab.id, c.tabIds[t]) << "tab " << t;
        const auto* image = tab.Object().GetComponent<Image>();
        const bool selected = static_cast<int>(t) == c.selectedTab;
        // Guns are bought in table order, so owning n guns means owning ids 0 to n - 1.
        const bool owned = tab.id < c.owned;
        // The selected tab ignores touches, so it cannot be pressed again, while tabs of guns not
        // yet owned are blocked through interactable instead.
        EXPECT_EQ(image->raycastTarget, !selected) << "tab " << t;
        EXPECT_EQ(tab.Object().GetComponent<Button>()->interactable, owned) << "tab " << t;
        // Sprite 7 marks the selected tab, 10 an owned one and 1 a gun not yet owned.
        EXPECT_EQ(image->sprite, Background(selected ? 7 : owned ? 10 : 1)) << "tab " << t;
        EXPECT_EQ(
            Controller().GunIcons()[t]->sprite,
            world.GetResources().LoadSprite("Sprites/" + Data::GunDatas()[static_cast<size_t>(tab.id)].name));
    }
    if (c.selectedTab >= 0) {
        // The selected tab has to be the first child of the tab part.
        EXPECT_EQ(&TabPart().GetChild(0), &tabs[static_cast<size_t>(c.selectedTab)]->Object());
    }
    EXPECT_EQ(Buy().Object().ActiveSelf(), c.buyTab >= 0);
    if (c.buyTab >= 0) {
        // Tabs are 176 apart starting at -352, so the buy button over tab 3 stands at x = 176.
        EXPECT_FLOAT_EQ(Buy().Object().LocalPosition().x, -352.0f + 176.0f * static_cast<float>(c.buyTab));
        // The next gun for sale has an id equal to the number of guns owned, so that number also
        // picks its price.
        EXPECT_EQ(TextAt("BuyButton"),
                  Algorithm::AbbreviationOfNumber(Data::GunDatas()[static_cast<size_t>(c.owned)].price));
    }
}

// The selected gun takes the middle tab where the table allows it: gun 6 gives the page 4 to 8,
// with gun 7 for sale on tab 3. Guns 8 and 9 keep the page at 5 to 9 and move the selection to
// tabs 3 and 4. With seven guns and gun 1 selected, gun 7 is off the page and the buy button is
// hidden.
INSTANTIATE_TEST_SUITE_P(Cases, TabPagingTest,
                         ::testing::Values(PageCase{"NoGun", 0, 0, {0, 1, 2, 3, 4}, -1, 0},
                                           PageCase{"OneGun", 1, 0, {0, 1, 2, 3, 4}, 0, 1},
                                           PageCase{"ThreeSelectTwo", 3, 2, {0, 1, 2, 3, 4}, 2, 3},
                                           PageCase{"SevenSelectOne", 7, 1, {0, 1, 2, 3, 4}, 1, -1},
                                           PageCase{"SevenSelectSix", 7, 6, {4, 5, 6, 7, 8}, 2, 3},
                                           PageCase{"TenSelectSeven", 10, 7, {5, 6, 7, 8, 9}, 2, -1},
                                           PageCase{"TenSelectEight", 10, 8, {5, 6, 7, 8, 9}, 3, -1},
                                           PageCase{"TenSelectNine", 10, 9, {5, 6, 7, 8, 9}, 4, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, TouchingAnotherTabReleasesTheSelectedOne) {
    Play(WithGuns(3));  // gun 2 selected, on tab 2
    const auto& tabs = Controller().TabButtons();
    tabs[0]->OnClick();
    EXPECT_EQ(Controller().SelectedId(), 0);
    EXPECT_EQ(&TabPart().GetChild(0), &tabs[0]->Object());
    EXPECT_TRUE(tabs[2]->Object().GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(tabs[2]->Object().GetComponent<Image>()->sprite, Background(10));
    // The released tab goes to the end of the child list, the opposite end from the selected one.
    EXPECT_EQ(&TabPart().GetChild(TabPart().ChildCount() - 1), &tabs[2]->Object());
    // Counting the tabs that ignore touches catches a second tab left in the selected state, which
    // checks on tabs 0 and 2 alone would miss.
    int ignoring = 0;
    for (const auto& tab : tabs) ignoring += tab->Object().GetComponent<Image>()->raycastTarget ? 0 : 1;
    EXPECT_EQ(ignoring, 1);
}

TEST_F(ShopTest, RowsShowTheSelectedGunsLevelsStatsAndPrices) {
    // The three levels differ so that a row reading the wrong list shows a wrong number. Power is
    // 10 * 5 / 2 = 25 at level 4, income is 3 * 3 = 9 at level 3, and the prices are 70 times the
    // level: 280, 140 and 210.
    PlayerData record = WithGuns(1);
    record.powerLevels->Set(0, 4);
    record.speedLevels->Set(0, 2);
    record.incomeLevels->Set(0, 3);
    Play(record);
    EXPECT_EQ(Row("PowerPart"), "Level 4");
    EXPECT_EQ(Row("PowerPart", "Text"), "Power 25");
    EXPECT_EQ(Row("PowerPart", "Button"), "280");
    EXPECT_EQ(Row("SpeedPart"), "Level 2");
    EXPECT_EQ(Row("SpeedPart", "Text"), "Speed 1.25");
    EXPECT_EQ(Row("SpeedPart", "Button"), "140");
    EXPECT_EQ(Row("IncomePart"), "Level 3");
    EXPECT_EQ(Row("IncomePart", "Text"), "Income 9");
    EXPECT_EQ(Row("IncomePart", "Button"), "210");
}

TEST_F(ShopTest, BuyingTheFirstGunLiftsTheLockAndSelectsIt) {
    Play(PlayerData{});
    ASSERT_TRUE(Buy().interactable);
    Controller().BuyButton();
    const PlayerData& record = SaveSystem::PlayerData;
    // The money of a new record is exactly the price of the first gun, so nothing is left.
    EXPECT_EQ(record.money, BigInteger(0));
    EXPECT_EQ(record.powerLevels->Count(), 1);
    EXPECT_EQ((*record.speedLevels)[0], 1);
    ASSERT_EQ(Controller().Guns().size(), 1u);
    const Gun& pistol = *Controller().Guns()[0];
    EXPECT_EQ(pistol.power, BigInteger(10));
    EXPECT_FLOAT_EQ(pistol.speed, 1.0f);
    EXPECT_EQ(pistol.income, BigInteger(3));
    EXPECT_EQ(Controller().powerIds, std::vector<int32_t>{0});
    EXPECT_FALSE(UnderInterface("LockBackground")->ActiveSelf());
    EXPECT_EQ(Controller().SelectedId(), 0);
    EXPECT_EQ(&TabPart().GetChild(0), &Controller().TabButtons()[0]->Object());
    EXPECT_FALSE(Controller().TabButtons()[0]->Object().GetComponent<Image>()->raycastTarget);
    // With one gun owned the buy button moves to tab 1: -352 + 176 = -176.
    EXPECT_FLOAT_EQ(Buy().Object().LocalPosition().x, -176.0f);
    EXPECT_EQ(TextAt("BuyButton"), "5.5K");
    EXPECT_EQ(Row("PowerPart", "Button"), "70");
    // The purchase changes the record in memory; the file is read after one more frame because
    // saving happens during frames.
    world.Frame(kFrame);
    EXPECT_EQ(Saved().powerLevels->Count(), 1);
}

TEST_F(ShopTest, BuyingASecondGunReleasesTheFirstTab) {
    PlayerData record = WithGuns(1);
    // This is exactly the price of the second gun, so the test also shows that having just enough
    // money is accepted.
    record.money = 5500;
    Play(record);
    Controller().BuyButton();
    const auto& tabs = Controller().TabButtons();
    EXPECT_EQ(Controller().SelectedId(), 1);
    EXPECT_EQ(&TabPart().GetChild(0), &tabs[1]->Object());
    EXPECT_TRUE(tabs[0]->Object().GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(tabs[0]->Object().GetComponent<Image>()->sprite, Background(10));
    EXPECT_EQ(Controller().powerIds, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(0));
}

TEST_F(ShopTest, EachUpgradeCostsSevenTenthsOfThePurchasePriceTimesTheLevel) {
    PlayerData record = WithGuns(1);
    // The presses take 70, 140, 70 and 70, which brings 1000 to 930, 790, 720 and 650. Speed and
    // income start again at 70 because the price follows the level of the upgraded stat, not the
    // number of upgrades bought.
    record.money = 1000;
    Play(record);
    Controller().PowerButton();
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(930));
    EXPECT_EQ((*SaveSystem::PlayerData.powerLevels)[0], 2);
    EXPECT_EQ(Controller().PowerPrice(), BigInteger(140));
    EXPECT_EQ(Controller().Guns()[0]->power, BigInteger(15));
    EXPECT_EQ(Row("PowerPart"), "Level 2");
    EXPECT_EQ(Row("PowerPart", "Text"), "Power 15");
    EXPECT_EQ(Row("PowerPart", "Button"), "140");
    Controller().PowerButton();
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(790));

    Controller().SpeedButton();
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(720));
    EXPECT_FLOAT_EQ(Controller().Guns()[0]->speed, 1.25f);
    EXPECT_EQ(Row("SpeedPart", "Text"), "Speed 1.25");
    Controller().IncomeButton();
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(650));
    EXPECT_EQ(Controller().Guns()[0]->income, BigInteger(6));
    EXPECT_EQ(Row("IncomePart", "Button"), "140");
    EXPECT_EQ(Controller().PowerPrice(), BigInteger(210));  // the other rows stay as they were
}

TEST_F(ShopTest, UpgradesReRankOnlyTheirOwnOrder) {
    PlayerData record = WithGuns(2);
    record.powerLevels->Set(0, 19);   // pistol power 100, equal to the SMG's
    record.incomeLevels->Set(0, 10);  // pistol income 30, equal to the SMG's
    record.money = BigInteger::FromDecimal("1000000000").value();
    Play(record);
    // The order lists run from weakest to strongest, and equal guns keep the smaller index first,
    // so these ties leave the pistol in front.
    ASSERT_EQ(Controller().powerIds, (std::vector<int32_t>{0, 1}));
    // The game starts with the last gun selected, so the pistol has to be selected before it can
    // be upgraded.
    Select(0);
    Controller().SpeedButton();
    EXPECT_EQ(Controller().powerIds, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Controller().incomeIds, (std::vector<int32_t>{0, 1}));
    // Level 20 gives 10 * 21 / 2 = 105. The pistol moves behind the SMG in the power order, while
    // the income order must not change.
    Controller().PowerButton();  // 105 beats 100
    EXPECT_EQ(Controller().powerIds, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(Controller().incomeIds, (std::vector<int32_t>{0, 1}));
    Select(1);
    Controller().PowerButton();  // SMG 150 passes the pistol again
    EXPECT_EQ(Controller().powerIds, (std::vector<int32_t>{0, 1}));
    Select(0);
    Controller().IncomeButton();  // 33 beats 30
    EXPECT_EQ(Controller().incomeIds, (std::vector<int32_t>{1, 0}));
}

TEST_F(ShopTest, PowerUpgradeThatStaysBelowItsNeighbourMovesNothing) {
    PlayerData record = WithGuns(3);
    record.money = 1000;
    Play(record);
    Select(0);
    Controller().PowerButton();  // pistol 15, still below the SMG's 100
    EXPECT_EQ(Controller().powerIds, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(ShopTest, PressesThePlayerCannotAffordSpendNothing) {
    PlayerData record = WithGuns(1);
    // One less than the cheapest upgrade, which costs 70, and far below the next gun, so the four
    // presses below must be refused.
    record.money = 69;
    Play(record);
    Controller().PowerButton();
    Controller().SpeedButton();
    Controller().IncomeButton();
    Controller().BuyButton();
    EXPECT_EQ(SaveSystem::PlayerData.money, BigInteger(69));
    EXPECT_EQ((*SaveSystem::PlayerData.powerLevels)[0], 1);
    EXPECT_EQ(Controller().Guns().size(), 1u);
}

TEST_F(ShopTest, AnUpgradeAtThe32BitLimitIsRefusedWithoutCharging) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    PlayerData record = WithGuns(1);
    // The loop goes over the addresses of the list fields, which lets one line set the same level
    // in the three lists.
    for (auto* list : {&record.powerLevels, &record.speedLevels, &record.incomeLevels}) (*list)->Set(0, top);
    // A one followed by forty zeros is far more than an upgrade costs even at this level, so a
    // refusal cannot come from lack of money.
    const BigInteger plenty = BigInteger::FromDecimal("1" + std::string(40, '0')).value();
    record.money = plenty;
    Play(record);
    Controller().PowerButton();
    Controller().SpeedButton();
    Controller().IncomeButton();
    EXPECT_EQ(SaveSystem::PlayerData.money, plenty);
    // A level raised past the limit would wrap to a negative number, so the lists must still hold
    // the largest 32-bit value.
    for (auto* list : {&SaveSystem::PlayerData.powerLevels, &SaveSystem::PlayerData.speedLevels,
                       &SaveSystem::PlayerData.incomeLevels}) {
        EXPECT_EQ((**list)[0], top);
    }
}

TEST_F(ShopTest, NoGunIsSoldOnceAllTenAreOwned) {
    PlayerData record = WithGuns(10);
    record.money = BigInteger::FromDecimal("100000000000000000000").value();
    Play(record);
    // The handler is called directly although its button is hidden, so it has to refuse by itself
    // and must not look for an eleventh gun.
    Controller().BuyButton();
    EXPECT_EQ(Controller().Guns().size(), 10u);
    EXPECT_EQ(SaveSystem::PlayerData.powerLevels->Count(), 10);
    EXPECT_FALSE(Buy().Object().ActiveSelf());
}

}  // namespace
