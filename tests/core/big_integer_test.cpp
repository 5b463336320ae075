/*
 * Pins down the arithmetic and text conversions of BigInteger by comparing results with values
 * worked out by hand. Numbers go in through int64_t, decimal text or sign plus 32-bit words, and
 * come back out as words, text or an int32_t that may be empty. The last test also checks ToString
 * against the text of the underlying Raw number.
 */
#include "core/big_integer.h"

#include <gtest/gtest.h>

TEST(BigInteger, DivisionTruncatesTowardZero) {
    struct Case {
        int64_t a, b, q;
    };
    // All four sign pairs are needed: rounding down would turn -7 / 2 into -4 instead of -3.
    for (const Case& c : {Case{7, 2, 3}, Case{-7, 2, -3}, Case{7, -2, -3}, Case{-7, -2, 3}, Case{1, 3, 0}}) {
        EXPECT_EQ(BigInteger(c.a) / BigInteger(c.b), BigInteger(c.q)) << c.a << " / " << c.b;
    }
}

TEST(BigInteger, WordsRoundTripAndDecimalText) {
    BigInteger five = *BigInteger::FromDecimal("5000000000");
    // The least significant word comes first: 1 * 4294967296 + 705032704 = 5000000000.
    EXPECT_EQ(five.MagnitudeWords(), (std::vector<uint32_t>{705032704u, 1u}));
    EXPECT_EQ(BigInteger::FromWords(-1, {705032704u, 1u}).ToString(), "-5000000000");
    EXPECT_TRUE(BigInteger(0).MagnitudeWords().empty());
    EXPECT_EQ(BigInteger(int64_t{-2147483648LL}).ToInt32(), INT32_MIN);
    // One above INT32_MAX, so the result is empty rather than wrapped.
    EXPECT_FALSE(BigInteger(int64_t{2147483648LL}).ToInt32());
    for (const char* bad : {"", "-", "12a", "+5", " 1", "1.0"}) {
        EXPECT_FALSE(BigInteger::FromDecimal(bad)) << bad;
    }
}

// Decimal text is made in blocks of 19 digits: the cases straddle the one-word limit, the block edges and
// the zero padding inside a block.
TEST(BigInteger, DecimalTextAcrossBlockEdges) {
    for (const char* text :
         {"0", "7", "-7", "9999999999999999999", "10000000000000000000", "-10000000000000000000",
          "18446744073709551615", "18446744073709551616", "-18446744073709551616",
          "100000000000000000000000000000000000001", "1000000000000000000000000",
          "99999999999999999999999999999999999999999999999999999999999999999999999999"}) {
        const BigInteger number = *BigInteger::FromDecimal(text);
        EXPECT_EQ(number.ToString(), text);
        EXPECT_EQ(number.ToString(), number.Raw().str()) << text;
    }
    BigInteger power(1);
    for (int digits = 1; digits <= 60; ++digits) {
        power = power * BigInteger(10);
        EXPECT_EQ(power.ToString(), "1" + std::string(static_cast<size_t>(digits), '0'));
        // Subtracting 1 borrows through all the zeros: 1000 becomes 999.
        EXPECT_EQ((power - BigInteger(1)).ToString(), std::string(static_cast<size_t>(digits), '9'));
    }
}
