#pragma once

#include "core/big_integer.h"
#include "platform/math.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Stateless helpers that turn amounts into short text and ratios, and map levels onto the 50-level cycle.
class Algorithm {
public:
    /// Short text of an amount: at most its first three characters, trailing zeros after the point dropped
    /// (no rounding), plus a magnitude suffix from `Data::Abbreviations` for 4 characters or more (12345
    /// gives "12.3K"). For a negative amount the "-" counts as one of the characters (-1234 gives "-1.2K").
    static std::string AbbreviationOfNumber(const BigInteger& newNumber);

    /// newDividend / newDivisor read from at most three leading digits of the dividend, as a float in 0..1:
    /// 1 when the dividend is larger than the divisor, 0 when the divisor holds it more than 100 times.
    /// A zero dividend gives 0.
    static float Divide(const BigInteger& newDividend, const BigInteger& newDivisor);

    /// Display text of a run-together name: a space before every ASCII capital after the first character
    /// ("MutantRat" gives "Mutant Rat").
    static std::string StringToText(std::string_view newString);

    /// The level's place in the 50-level cycle: 1..50 for any level of at least 1 (50, 100, ... give 50).
    static int32_t RealLevel(int32_t newLevel);

    /// The vector with its vertical component set to 0.
    static Vec3 RemoveY(const Vec3& newVector3);
};
