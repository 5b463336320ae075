#include "core/algorithm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

BigInteger Big(const std::string& newDecimal) {
    return *BigInteger::FromDecimal(newDecimal);
}

std::string PowerOfTen(int newExponent) {
    return "1" + std::string(static_cast<size_t>(newExponent), '0');
}

std::string Nines(int newCount) {
    return std::string(static_cast<size_t>(newCount), '9');
}

// The rules as written, read off the whole decimal text: the oracle for the fast paths, which never make it.
std::string AbbreviationByText(const std::string& newText) {
    const size_t length = newText.size();
    const size_t headLength = (length - 1) % 3 + 1;
    std::string tail = newText.substr(headLength, std::min<size_t>(3, length) - std::min(headLength, length));
    while (!tail.empty() && tail.back() == '0') tail.pop_back();
    std::string text = newText.substr(0, headLength) + (tail.empty() ? "" : "." + tail);
    if (length < 4) return text;
    const char* suffixes[] = {"K", "M", "B", "t",  "q",  "Q",  "s",  "S", "o", "n", "d",
                              "U", "D", "T", "Qt", "Qd", "Sd", "St", "O", "N", "v", "c"};
    return text + suffixes[std::min<size_t>((length - 1) / 3 - 1, 21)];
}

float DivideByText(const BigInteger& newDividend, const BigInteger& newDivisor) {
    const BigInteger q = newDivisor / newDividend;
    if (q < BigInteger(1)) return 1.0f;
    if (q > BigInteger(100)) return 0.0f;
    const std::string a = newDividend.ToString();
    const std::string b = newDivisor.ToString();
    const size_t n = std::min<size_t>(3, a.size());
    const float x = std::stof(a.substr(0, n));
    const float y = std::stof(b.substr(0, b.size() - a.size() + n));
    return x / y;
}

// Amounts around every place where a fast path could slip: each power of ten and of two up to 400 digits,
// one below and one above, amounts with all digits alike, and amounts of random digits up to 3,000 long
// (whose leading digits come from their top bits); both signs.
std::vector<BigInteger> Boundaries() {
    std::vector<BigInteger> amounts;
    const auto add = [&](const BigInteger& newAmount) {
        for (const BigInteger& each : {newAmount - BigInteger(1), newAmount, newAmount + BigInteger(1)}) {
            amounts.push_back(each);
            amounts.push_back(BigInteger(0) - each);
        }
    };
    BigInteger ten = 1, two = 1;
    for (int k = 0; k <= 400; ++k) {
        add(ten);
        ten = ten * BigInteger(10);
    }
    for (int k = 0; k <= 1330; ++k) {
        add(two);
        two = two * BigInteger(2);
    }
    for (int digits = 1; digits <= 120; digits += 7) {
        for (char c : {'1', '5', '9'}) add(Big(std::string(static_cast<size_t>(digits), c)));
    }
    std::mt19937 random(11);
    for (int i = 0; i < 150; ++i) {
        const auto digits = std::uniform_int_distribution<size_t>(20, 3000)(random);
        std::string text(1, static_cast<char>('1' + random() % 9));
        while (text.size() < digits) text += static_cast<char>('0' + random() % 10);
        add(Big(text));
    }
    return amounts;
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

TEST(AbbreviationOfNumber, BoundariesAndHugeAmounts) {
    struct Case {
        std::string amount;
        std::string text;
    };
    const Case cases[] = {
        {"999499", "999K"},
        {"999500", "999K"},  // cut, never rounded up to the next suffix
        {"999999", "999K"},
        {Nines(19), "9.99Q"},
        {"18446744073709551615", "18.4Q"},  // the largest amount of 64 bits
        {"18446744073709551616", "18.4Q"},  // the smallest beyond
        {Nines(20), "99.9Q"},
        {PowerOfTen(20), "100Q"},
        {"100500" + std::string(30, '0'), "100d"},
        {"1050" + std::string(40, '0'), "10.5T"},
        {Nines(66), "999v"},
        {Nines(67), "9.99c"},
        {Nines(300), "999c"},
        {PowerOfTen(17600), "100c"},
        {"-" + Nines(20), "-99Q"},
        {"-" + PowerOfTen(20), "-.1s"},
        {"-18446744073709551616", "-18Q"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Algorithm::AbbreviationOfNumber(Big(c.amount)), c.text) << c.amount;
    }
}

TEST(AbbreviationOfNumber, MatchesTheRulesReadOffTheText) {
    for (const BigInteger& amount : Boundaries()) {
        const std::string text = amount.ToString();
        ASSERT_EQ(Algorithm::AbbreviationOfNumber(amount), AbbreviationByText(text)) << text;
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

TEST(Divide, MatchesTheRulesReadOffTheText) {
    const std::vector<BigInteger> amounts = Boundaries();
    // Each amount against neighbours of up to three more digits, and against itself.
    for (size_t i = 0; i < amounts.size(); i += 5) {
        const BigInteger& dividend = amounts[i];
        if (dividend.Sign() == 0) continue;
        for (const BigInteger& factor : {BigInteger(1), BigInteger(3), BigInteger(99), BigInteger(100),
                                         BigInteger(101), BigInteger(-7)}) {
            for (const BigInteger& divisor :
                 {dividend * factor, dividend * factor + BigInteger(1), dividend * factor - BigInteger(1)}) {
                ASSERT_EQ(Algorithm::Divide(dividend, divisor), DivideByText(dividend, divisor))
                    << dividend.ToString() << " / " << divisor.ToString();
            }
        }
    }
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
