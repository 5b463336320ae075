/*
 * Checks the fixed content tables against a second copy of their values, so that an accidental
 * edit to a row shows up. The tables are joined only by position: a gun is found by its index, and
 * a level leads through Algorithm::RealLevel to a monster, and through blocks of ten levels to a
 * scene and sky. Reordering or inserting entries therefore changes the game even when each name
 * stays valid.
 */
#include "core/data.h"
#include "core/algorithm.h"

#include <gtest/gtest.h>

#include <string>

TEST(Data, TableSizes) {
    EXPECT_EQ(Data::GunDatas().size(), 10u);
    EXPECT_EQ(Data::Abbreviations().size(), 22u);
    EXPECT_EQ(Data::MonsterNames().size(), 50u);
    EXPECT_EQ(Data::SceneNames().size(), 5u);
    EXPECT_EQ(Data::SceneSkyboxes().size(), 5u);
}

TEST(Data, GunRows) {
    struct Row {
        const char* name;
        // Plain int64_t is wide enough for the expected values: the largest, 1300000000000000000,
        // is below the limit of about 9.22 * 10^18.
        int64_t price;
        int64_t power;
        float speed;
        int64_t income;
    };
    const Row rows[] = {
        {"Pistol", 100, 10, 1.0f, 3},
        {"SubmachineGun", 5500, 100, 5.0f, 30},
        {"Shotgun", 310000, 50000, 0.5f, 15000},
        {"AssaultRifle", 18000000, 500000, 2.5f, 150000},
        {"SniperRifle", 1100000000, 125000000, 0.5f, 37500000},
        {"Flamethrower", 68000000000, 156250000, 20.0f, 46875000},
        {"MachineGun", 4300000000000, 15625000000, 10.0f, 4687500000},
        {"ElectricGun", 280000000000000, 7812500000000, 1.0f, 2343750000000},
        {"GrenadeLauncher", 19000000000000000, 781250000000000, 0.5f, 234375000000000},
        {"LaserGun", 1300000000000000000, 19531250000000000, 1.0f, 5859375000000000},
    };
    for (size_t i = 0; i < 10; ++i) {
        const GunData& gun = Data::GunDatas()[i];
        EXPECT_EQ(gun.name, rows[i].name) << i;
        EXPECT_EQ(gun.price, BigInteger(rows[i].price)) << i;
        EXPECT_EQ(gun.power, BigInteger(rows[i].power)) << i;
        // Exact comparison works because both sides are floats and the speeds used, such as 0.5
        // and 2.5, have exact binary forms.
        EXPECT_EQ(gun.speed, rows[i].speed) << i;
        // The check after this one multiplies both sides instead of dividing power, since integer
        // division would drop a remainder. For the pistol, 3 * 10 equals 10 * 3.
        EXPECT_EQ(gun.income, BigInteger(rows[i].income)) << i;
        // Income is exactly 3/10 of power in every row.
        EXPECT_EQ(gun.income * BigInteger(10), gun.power * BigInteger(3)) << i;
    }
    EXPECT_EQ(Data::GunDatas()[9].price.ToString(), "1300000000000000000");
}

// The monster, arena and sky of a level, indexed the way the level flow does.
TEST(Data, ContentByLevel) {
    struct Case {
        int32_t level;
        const char* monster;
        const char* scene;
        const char* sky;
    };
    const Case cases[] = {
        {1, "Zombie", "Infected City", "Daybreak"},
        {10, "Destroyer", "Infected City", "Daybreak"},
        {11, "MonsterStarfish", "Monster Beach", "Midday"},
        {20, "Kraken", "Monster Beach", "Midday"},
        {21, "ProjectA", "Death Hospital", "Midnight"},
        {30, "ProjectX", "Death Hospital", "Midnight"},
        {31, "Werewolf", "Dark Forest", "Evening"},
        {40, "AlphaWerewolf", "Dark Forest", "Evening"},
        {41, "Slime", "Radioactive Factory", "Sunset"},
        {50, "RadioactiveSlime", "Radioactive Factory", "Sunset"},
        {51, "Zombie", "Infected City", "Daybreak"},
        {100, "RadioactiveSlime", "Radioactive Factory", "Sunset"},
    };
    for (const Case& c : cases) {
        // Levels past 50 start the content again: 51 gives 1 and 100 gives 50.
        const int32_t real = Algorithm::RealLevel(c.level);
        // Levels count from 1, so 1 is taken off before dividing. Level 20 gives 19 / 10 = 1,
        // still the second scene, while level 21 gives 20 / 10 = 2, the third.
        const size_t block = static_cast<size_t>(real - 1) / 10;
        EXPECT_EQ(Data::MonsterNames()[static_cast<size_t>(real - 1)], c.monster) << c.level;
        EXPECT_EQ(Data::SceneNames()[block], c.scene) << c.level;
        EXPECT_EQ(Data::SceneSkyboxes()[block], c.sky) << c.level;
    }
}

TEST(Data, SuffixesAndDisplayNames) {
    EXPECT_EQ(Data::Abbreviations().front(), "K");
    EXPECT_EQ(Data::Abbreviations()[3], "t");
    EXPECT_EQ(Data::Abbreviations()[5], "Q");
    EXPECT_EQ(Data::Abbreviations().back(), "c");
    // Index 34 is the monster of level 35; its name has three words, so two spaces must be
    // inserted.
    EXPECT_EQ(Algorithm::StringToText(Data::MonsterNames()[34]), "Brutal Parasitized Beast");
    // Every monster name is a run of capitalised words, so its display text has no doubled or edge spaces.
    for (const std::string& name : Data::MonsterNames()) {
        const std::string text = Algorithm::StringToText(name);
        EXPECT_EQ(text.find("  "), std::string::npos) << name;
        EXPECT_NE(text.front(), ' ') << name;
    }
}
