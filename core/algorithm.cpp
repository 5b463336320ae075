#include "core/algorithm.h"

#include "core/data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

namespace {

// Integer value of a short decimal prefix (at most a sign and six digits here, see Divide).
int32_t ParsePrefix(std::string_view newText) {
    int32_t value = 0;
    std::from_chars(newText.data(), newText.data() + newText.size(), value);
    return value;
}

constexpr std::array<uint64_t, 20> kPowersOfTen = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (uint64_t& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();

// Decimal digits of a non-zero machine integer: log10 estimated from the bit length (1233 / 4096 is just
// under log10(2)), then corrected by one comparison.
int DigitCount(uint64_t newValue) {
    const int estimate = static_cast<int>((std::bit_width(newValue) * 1233) >> 12);
    return estimate - (newValue < kPowersOfTen[static_cast<size_t>(estimate)] ? 1 : 0) + 1;
}

// Divide for a dividend above 0 and a divisor of 0 or more that both fit in 64 bits (every hit and health
// bar below about 1.8e19), with no decimal text: the string prefixes Divide reads are the two amounts
// divided by the same power of ten, 10^(digits of the dividend - 3) or 1.
float DivideSmall(uint64_t newDividend, uint64_t newDivisor) {
    const uint64_t q = newDivisor / newDividend;
    if (q < 1) return 1.0f;
    if (q > 100) return 0.0f;
    const int digits = DigitCount(newDividend);
    const uint64_t scale = digits > 3 ? kPowersOfTen[static_cast<size_t>(digits - 3)] : 1;
    // x < 1000 and y < 101 * 1000, as with the six-digit prefixes: exact in a float's conversion either way.
    const float x = static_cast<float>(newDividend / scale);
    const float y = static_cast<float>(newDivisor / scale);
    return x / y;
}

// The amount when it is 0 or more and fits in 64 bits.
bool FitsSmall(const BigInteger& newAmount, uint64_t& newSmall) {
    const auto& backend = newAmount.Raw().backend();
    if (newAmount.Sign() < 0 || backend.size() != 1) return false;
    newSmall = static_cast<uint64_t>(backend.limbs()[0]);
    return true;
}

}  // namespace

std::string Algorithm::AbbreviationOfNumber(const BigInteger& newNumber) {
    // Amounts of 0 or more that fit in 64 bits are written on the stack, the rest through ToString: the
    // same digits either way.
    char buffer[24];
    std::string big;
    std::string_view s;
    uint64_t small = 0;
    if (FitsSmall(newNumber, small)) {
        s = std::string_view(
            buffer, static_cast<size_t>(std::to_chars(buffer, buffer + sizeof buffer, small).ptr - buffer));
    } else {
        big = newNumber.ToString();
        s = big;
    }
    const size_t length = s.size();
    const size_t group = (length - 1) / 3;
    const size_t headLength = (length - 1) % 3 + 1;
    const size_t shown = std::min<size_t>(3, length);

    // Built in one string: labels and displays format amounts every shot and every frame.
    std::string_view tail = s.substr(headLength, shown - headLength);
    while (!tail.empty() && tail.back() == '0') tail.remove_suffix(1);
    std::string text(s.substr(0, headLength));
    if (!tail.empty()) {
        text += '.';
        text += tail;
    }
    if (length < 4) return text;

    const std::vector<std::string>& suffixes = Data::Abbreviations();
    text += suffixes[std::min(group - 1, suffixes.size() - 1)];
    return text;
}

float Algorithm::Divide(const BigInteger& newDividend, const BigInteger& newDivisor) {
    // Callers always pass a dividend above 0; a zero one would divide by zero below.
    if (newDividend.Sign() == 0) return 0.0f;
    uint64_t dividend = 0, divisor = 0;
    if (FitsSmall(newDividend, dividend) && FitsSmall(newDivisor, divisor))
        return DivideSmall(dividend, divisor);
    // Compared as big integers: the quotient of a tiny hit on a huge monster can have any number of digits.
    const BigInteger q = newDivisor / newDividend;
    if (q < BigInteger(1)) return 1.0f;
    if (q > BigInteger(100)) return 0.0f;

    // q <= 100 keeps the divisor at most three digits longer than the dividend, so y has at most six digits.
    const std::string a = newDividend.ToString();
    const std::string b = newDivisor.ToString();
    const size_t n = std::min<size_t>(3, a.size());
    const float x = static_cast<float>(ParsePrefix(std::string_view(a).substr(0, n)));
    const float y = static_cast<float>(ParsePrefix(std::string_view(b).substr(0, b.size() - a.size() + n)));
    return x / y;
}

std::string Algorithm::StringToText(std::string_view newString) {
    std::string text;
    if (newString.empty()) return text;
    text.reserve(newString.size() * 2);
    text += newString.front();
    for (char c : newString.substr(1)) {
        if (c >= 'A' && c <= 'Z') text += ' ';
        text += c;
    }
    return text;
}

int32_t Algorithm::RealLevel(int32_t newLevel) {
    const int32_t r = newLevel % 50;
    return r == 0 ? 50 : r;
}

Vec3 Algorithm::RemoveY(const Vec3& newVector3) {
    return {newVector3.x, 0.0f, newVector3.z};
}
