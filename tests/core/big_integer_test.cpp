#include "core/big_integer.h"

#include <gtest/gtest.h>

TEST(BigInteger, DivisionTruncatesTowardZero) {
    struct Case { int64_t a, b, q; };
    for (const Case& c : {Case{7, 2, 3}, Case{-7, 2, -3}, Case{7, -2, -3}, Case{-7, -2, 3}, Case{1, 3, 0}}) {
        EXPECT_EQ(BigInteger(c.a) / BigInteger(c.b), BigInteger(c.q)) << c.a << " / " << c.b;
    }
}

TEST(BigInteger, WordsRoundTripAndDecimalText) {
    BigInteger five = *BigInteger::FromDecimal("5000000000");
    EXPECT_EQ(five.MagnitudeWords(), (std::vector<uint32_t>{705032704u, 1u}));
    EXPECT_EQ(BigInteger::FromWords(-1, {705032704u, 1u}).ToString(), "-5000000000");
    EXPECT_TRUE(BigInteger(0).MagnitudeWords().empty());
    EXPECT_EQ(BigInteger(int64_t{-2147483648LL}).ToInt32(), INT32_MIN);
    EXPECT_FALSE(BigInteger(int64_t{2147483648LL}).ToInt32());
    for (const char* bad : {"", "-", "12a", "+5", " 1", "1.0"}) {
        EXPECT_FALSE(BigInteger::FromDecimal(bad)) << bad;
    }
}
