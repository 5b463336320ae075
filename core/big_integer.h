#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A signed integer of unbounded size for every amount in the game (money, health, damage, prices).
/// Division truncates toward zero; formulas multiply first and divide last.
class BigInteger {
public:
    using Value = boost::multiprecision::cpp_int;

    BigInteger() = default;
    BigInteger(int32_t newValue) : value(newValue) {}
    BigInteger(int64_t newValue) : value(newValue) {}
    explicit BigInteger(Value newValue) : value(std::move(newValue)) {}

    /// Parses optional "-" followed by decimal digits only; anything else gives no value.
    static std::optional<BigInteger> FromDecimal(std::string_view newText);

    /// Builds a value from its sign (-1, 0 or 1) and magnitude in 32-bit words, least significant first.
    static BigInteger FromWords(int newSign, const std::vector<uint32_t>& newWords);

    /// Decimal text: digits only, a leading "-" for negatives, no separators.
    std::string ToString() const;

    int Sign() const { return value.sign(); }
    /// The magnitude in 32-bit words, least significant first, with no zero word at the top.
    std::vector<uint32_t> MagnitudeWords() const;
    /// The value when it fits in 32 bits, else nothing.
    std::optional<int32_t> ToInt32() const;

    const Value& Raw() const { return value; }

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a.value + b.value)); }
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a.value - b.value)); }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a.value * b.value)); }
    /// Quotient truncated toward zero.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a.value / b.value)); }
    BigInteger& operator+=(const BigInteger& b) { value += b.value; return *this; }
    BigInteger& operator-=(const BigInteger& b) { value -= b.value; return *this; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return a.value == b.value; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return a.value.compare(b.value) <=> 0;
    }

private:
    Value value;
};
