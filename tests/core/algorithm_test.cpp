#include "core/algorithm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

BigInteger Big(const std::string& newDecimal) {
    return *BigInteger::FromDecimal(newDecimal);
}

std::string PowerOfTen(int newExponent) {
    return "1" + std::string(static_cast<size_t>(newExponent), '0');
}

}  // namespace

TEST(AbbreviationOfNumber, WorkedAmounts) {
    struct Case {
        std::string amount;
        std::string text;
    };
    const Case cases[] = {
        {"0", "0"},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1K"},
        {"1002", "1K"},
        {"1050", "1.05K"},
        {"1200", "1.2K"},
        {"1234", "1.23K"},
        {"1500", "1.5K"},
        {"1999", "1.99K"},
        {"12345", "12.3K"},
        {"100500", "100K"},
        {"999999", "999K"},
        {"1000000", "1M"},
        {"12345678", "12.3M"},
        {"1200000000", "1.2B"},
        {PowerOfTen(12), "1t"},
        {PowerOfTen(15), "1q"},
        {PowerOfTen(18), "1Q"},
        {PowerOfTen(63), "1v"},
        {PowerOfTen(65), "100v"},
        {PowerOfTen(66), "1c"},  // 67 digits: the last suffix
        {PowerOfTen(69), "1c"},  // beyond the table the suffix stays "c"
        {PowerOfTen(70), "10c"},
        {PowerOfTen(300), "1c"},
        {"-1234", "-1.2K"},  // the sign takes the place of a digit
        {"-1000", "-1K"},
        {"-100", "-.1K"},
        {"-99", "-99"},
        {"-5", "-5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Algorithm::AbbreviationOfNumber(Big(c.amount)), c.text) << c.amount;
    }
}

TEST(AbbreviationOfNumber, EachThreeDigitsMoveOneSuffixUp) {
    const char* suffixes[] = {"K", "M", "B", "t",  "q",  "Q",  "s",  "S", "o", "n", "d",
                              "U", "D", "T", "Qt", "Qd", "Sd", "St", "O", "N", "v", "c"};
    for (int j = 0; j < 22; ++j) {
        const int exponent = 3 * (j + 1);
        EXPECT_EQ(Algorithm::AbbreviationOfNumber(Big(PowerOfTen(exponent))), std::string("1") + suffixes[j]);
        // The largest amount of the step still carries the same suffix, cut to three digits.
        EXPECT_EQ(Algorithm::AbbreviationOfNumber(Big(std::string(static_cast<size_t>(exponent + 3), '9'))),
                  std::string("999") + suffixes[j]);
    }
}

TEST(Divide, WorkedRatios) {
    struct Case {
        std::string dividend;
        std::string divisor;
        float ratio;
    };
    const Case cases[] = {
        {"123456", "1000000", 123.0f / 1000.0f},
        {"150", "200", 0.75f},
        {"1234", "5678", 123.0f / 567.0f},
        {"5", "7", 5.0f / 7.0f},
        {"7", "7", 1.0f},
        {"1000", "1009", 1.0f},  // leading digits agree
        {"5", "3", 1.0f},        // q = 0
        {"1", "100", 0.01f},     // q exactly 100 still computes
        {"999", "99900", 0.01f},
        {"1", "101", 0.0f},  // q = 101
        {"5", "599", 0.0f},  // q = 119
        {"100", "10000", 0.01f},
        {"101", "10099", 101.0f / 10099.0f},  // q = 99, six-digit y
        {"999", "100000", 999.0f / 100000.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Algorithm::Divide(Big(c.dividend), Big(c.divisor)), c.ratio)
            << c.dividend << " / " << c.divisor;
    }
}

TEST(Divide, HugeAmountsNeverOverflow) {
    // A tiny hit on a huge monster: the quotient has far more digits than any machine integer.
    EXPECT_EQ(Algorithm::Divide(Big("10"), Big(PowerOfTen(80))), 0.0f);
    EXPECT_EQ(Algorithm::Divide(Big(PowerOfTen(80)), Big("10")), 1.0f);
    // Both huge and close: read from the leading digits at the same decimal place.
    EXPECT_EQ(Algorithm::Divide(Big("15" + std::string(70, '0')), Big("2" + std::string(71, '0'))), 0.75f);
    EXPECT_EQ(Algorithm::Divide(Big("1" + std::string(70, '0')), Big("1" + std::string(72, '0'))), 0.01f);
    EXPECT_EQ(Algorithm::Divide(Big(PowerOfTen(70)), Big("101" + std::string(70, '0'))), 0.0f);
}

TEST(Divide, SignsAndZero) {
    EXPECT_EQ(Algorithm::Divide(Big("-5"), Big("7")), 1.0f);  // q < 1
    EXPECT_EQ(Algorithm::Divide(Big("5"), Big("-7")), 1.0f);
    EXPECT_EQ(Algorithm::Divide(Big("-5"), Big("-7")), 5.0f / 7.0f);
    EXPECT_EQ(Algorithm::Divide(Big("-1"), Big("-100")), 0.01f);
    EXPECT_EQ(Algorithm::Divide(Big("3"), Big("0")), 1.0f);
    EXPECT_EQ(Algorithm::Divide(Big("0"), Big("7")), 0.0f);  // no division by zero
}

TEST(StringToText, SpacesBeforeCapitals) {
    struct Case {
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {"MutantRat", "Mutant Rat"},
        {"MutantHammerheadShark", "Mutant Hammerhead Shark"},
        {"ProjectA", "Project A"},
        {"Zombie", "Zombie"},
        {"ABC", "A B C"},
        {"Z", "Z"},
        {"a", "a"},
        {"x9Y z", "x9 Y z"},
        {"\xC3\x89lan", "\xC3\x89lan"},  // bytes outside A-Z never get a space
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Algorithm::StringToText(c.name), c.text) << c.name;
    }
}

TEST(RealLevel, CycleOfFifty) {
    const int32_t cases[][2] = {{1, 1},   {2, 2},    {49, 49}, {50, 50},         {51, 1},
                                {99, 49}, {100, 50}, {0, 50},  {2147483647, 47}, {150, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(Algorithm::RealLevel(c[0]), c[1]) << c[0];
    }
}

TEST(RemoveY, KeepsHorizontalPart) {
    EXPECT_EQ(Algorithm::RemoveY({1.5f, -2.0f, 3.0f}), (Vec3{1.5f, 0.0f, 3.0f}));
}
