/*
 * Checks the number formatting and the gun formulas as plain functions, without starting a game.
 * Tables of cases give the expected text or stats, and separate tests cover the locale and the
 * largest level.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "core/data.h"
#include "game/float_text.h"
#include "game/gun_stats.h"

namespace {

struct FloatCase {
    float value;
    const char* text;
};

class FloatTextTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatTextTest, GeneralFormatWithSevenSignificantDigits) {
    EXPECT_EQ(FloatText(GetParam().value), GetParam().text);
}

// Two thirds is cut to seven significant digits, 1234567 fits in seven and needs no exponent, and
// whole numbers get no trailing point.
INSTANTIATE_TEST_SUITE_P(Cases, FloatTextTest,
                         ::testing::Values(FloatCase{1.0f, "1"}, FloatCase{1.25f, "1.25"},
                                           FloatCase{17.5f, "17.5"}, FloatCase{29.9f, "29.9"},
                                           FloatCase{0.0f, "0"}, FloatCase{0.1f, "0.1"},
                                           FloatCase{1234567.0f, "1234567"},
                                           FloatCase{2.0f / 3.0f, "0.6666667"}));

TEST(FloatTextLocaleTest, PointStaysAPointUnderACommaLocale) {
    // Not every machine has a comma locale; where one exists, the text must not change.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text is copied because later setlocale calls may overwrite the string behind the
    // returned pointer.
    const std::string saved = old ? old : "C";
    // If neither locale is installed, the current one stays in force and the check below still
    // holds.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(FloatText(1.25f), "1.25");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

struct StatCase {
    int row;
    int32_t level;
    float speed;
    int64_t power;
    int64_t income;
    int64_t price;
};

class GunStatsAtLevelTest : public ::testing::TestWithParam<StatCase> {};

// The order matters in whole numbers: power at level 2 is 10 * 3 / 2 = 15, but dividing 3 by 2
// first would give 10.
TEST_P(GunStatsAtLevelTest, FormulasMultiplyFirstAndDivideLast) {
    const StatCase& c = GetParam();
    const GunData& row = Data::GunDatas()[static_cast<size_t>(c.row)];
    EXPECT_FLOAT_EQ(GunSpeedAt(row, c.level), c.speed);
    EXPECT_EQ(GunPowerAt(row, c.level), BigInteger(c.power));
    EXPECT_EQ(GunIncomeAt(row, c.level), BigInteger(c.income));
    EXPECT_EQ(UpgradePriceAt(row, c.level), BigInteger(c.price));
}

INSTANTIATE_TEST_SUITE_P(Cases, GunStatsAtLevelTest,
                         ::testing::Values(StatCase{0, 1, 1.0f, 10, 3, 70}, StatCase{0, 2, 1.25f, 15, 6, 140},
                                           StatCase{0, 3, 1.5f, 20, 9, 210},
                                           StatCase{0, 4, 1.75f, 25, 12, 280},
                                           StatCase{0, 5, 2.0f, 30, 15, 350},
                                           StatCase{2, 1, 0.5f, 50000, 15000, 217000},
                                           StatCase{5, 1, 20.0f, 156250000, 46875000, 47600000000}));

TEST(GunStatsLimitTest, LevelAtThe32BitLimitNeitherOverflowsNorWraps) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    const GunData& pistol = Data::GunDatas()[0];
    // The expected value is worked out in 64 bits, because top + 1 does not fit in 32.
    EXPECT_EQ(GunPowerAt(pistol, top), BigInteger(int64_t{10} * (int64_t{top} + 1) / 2));
    // The speed is about a quarter of 2147483647, some 537 million. A wrapped level would make it
    // negative.
    EXPECT_GT(GunSpeedAt(pistol, top), 5.0e8f);
    // The next level stays at the limit, and an upgrade there therefore has nothing to add.
    EXPECT_EQ(NextLevel(top), top);
    EXPECT_EQ(NextLevel(41), 42);
}

}  // namespace
