#include "core/algorithm.h"

#include "core/data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

namespace {

using Value = BigInteger::Value;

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

// A magnitude that fits in 64 bits.
bool FitsSmall(const Value& newMagnitude, uint64_t& newSmall) {
    if (newMagnitude.backend().size() != 1) return false;
    newSmall = static_cast<uint64_t>(newMagnitude.backend().limbs()[0]);
    return true;
}

// The amount when it is 0 or more and fits in 64 bits.
bool FitsSmall(const BigInteger& newAmount, uint64_t& newSmall) {
    return newAmount.Sign() >= 0 && FitsSmall(newAmount.Raw(), newSmall);
}

// 10^newExponent. Amounts keep their length for many frames and grow a digit at a time, so the last few
// powers asked for are kept, and a missing one is made from a kept one a few digits away when there is one.
// A cache, not state: every answer is the same with or without it.
const Value& PowerOfTen(size_t newExponent) {
    struct Entry {
        size_t exponent = 0;
        unsigned long long used = 0;
        Value power;
    };
    thread_local std::array<Entry, 8> cache;
    thread_local unsigned long long clock = 0;
    ++clock;
    Entry* oldest = &cache[0];
    Entry* nearest = nullptr;
    for (Entry& each : cache) {
        if (each.used != 0 && each.exponent == newExponent) {
            each.used = clock;
            return each.power;
        }
        if (each.used < oldest->used) oldest = &each;
        if (each.used != 0 && each.exponent < newExponent && newExponent - each.exponent <= 19 &&
            (nearest == nullptr || each.exponent > nearest->exponent))
            nearest = &each;
    }
    Value power;
    if (nearest != nullptr) {
        power = nearest->power * kPowersOfTen[newExponent - nearest->exponent];
    } else {
        power = boost::multiprecision::pow(Value(10), static_cast<unsigned>(newExponent));
    }
    oldest->exponent = newExponent;
    oldest->used = clock;
    oldest->power = std::move(power);
    return oldest->power;
}

// 128-bit arithmetic (GCC and Clang, the web build's too), marked so the pedantic build accepts it.
__extension__ typedef unsigned __int128 Wide;

// floor(newMagnitude / 2^newFrom), which must be below 2^128, read from the limbs that hold it.
Wide BitsFrom(const Value& newMagnitude, size_t newFrom) {
    const auto& backend = newMagnitude.backend();
    const auto* limbs = backend.limbs();
    constexpr size_t kLimbBits = sizeof(*limbs) * 8;
    Wide bits = 0;
    for (size_t i = newFrom / kLimbBits; i < backend.size(); ++i) {
        const size_t at = i * kLimbBits;  // where limb i's lowest bit sits in the magnitude
        const Wide limb = limbs[i];
        if (at >= newFrom) {
            if (at - newFrom < 128) bits |= limb << (at - newFrom);
        } else {
            bits |= limb >> (newFrom - at);
        }
    }
    return bits;
}

// floor(newMagnitude / newDivisor), both above 0 with a quotient below 2^20, from the top 120 bits of the one
// and the top 60 of the other: with the rest of each unknown the quotient lies between two bounds, which
// agree unless it is within about 2^-39 of the next integer (a round number over a power of ten, say).
// False then, and the caller divides.
bool QuotientFromTopBits(const Value& newMagnitude, const Value& newDivisor, uint64_t& newQuotient) {
    const size_t bits = boost::multiprecision::msb(newMagnitude) + 1;
    const size_t divisorBits = boost::multiprecision::msb(newDivisor) + 1;
    const size_t from = bits > 120 ? bits - 120 : 0;
    const size_t divisorFrom = divisorBits > 60 ? divisorBits - 60 : 0;
    // A quotient below 2^20 has the divisor at most 20 bits shorter, so its cut is the further down.
    if (divisorFrom < from || divisorFrom - from > 64) return false;
    const size_t shift = divisorFrom - from;
    // magnitude in [top, top + 1) 2^from (exactly top 2^from when nothing is cut), divisor likewise.
    const Wide top = BitsFrom(newMagnitude, from);
    const auto divisorTop = static_cast<uint64_t>(BitsFrom(newDivisor, divisorFrom));
    const Wide lowest = top / ((Wide{divisorTop} + (divisorFrom > 0 ? 1 : 0)) << shift);
    const Wide highest = (top + (from > 0 ? 1 : 0)) / (Wide{divisorTop} << shift);
    if (lowest != highest) return false;
    newQuotient = static_cast<uint64_t>(lowest);
    return true;
}

// floor(newMagnitude / newDivisor) for a quotient below 2^20: from the top bits when they settle it.
uint64_t SmallQuotient(const Value& newMagnitude, const Value& newDivisor) {
    uint64_t quotient = 0;
    if (!QuotientFromTopBits(newMagnitude, newDivisor, quotient))
        FitsSmall(Value(newMagnitude / newDivisor), quotient);
    return quotient;
}

// Decimal length of a magnitude beyond 64 bits and its first newCount digits (1 to 3), without its decimal
// text: the bit length gives the length to within a digit or two from below, one division by a power of ten
// cuts the magnitude to a few digits, and the excess digits are dropped from that small quotient.
struct Leading {
    size_t digits = 0;    // decimal length of the magnitude
    size_t exponent = 0;  // the power of ten divided out: digits - newCount
    uint64_t head = 0;    // the first newCount digits
};

Leading LeadingDigits(const Value& newMagnitude, size_t newCount) {
    const size_t bits = boost::multiprecision::msb(newMagnitude) + 1;
    // floor((bits - 1) * log10(2)) from below: 1292913986 / 2^32 is just under log10(2), and the product
    // is split so that it cannot overflow; the estimate is at most two digits short.
    const uint64_t b = bits - 1;
    constexpr uint64_t kLog10Of2 = 1292913986;
    const uint64_t below = (b >> 32) * kLog10Of2 + (((b & 0xffffffffu) * kLog10Of2) >> 32);
    // A number of `bits` bits is at least 2^(bits - 1), which has below + 1 digits or more.
    Leading leading;
    leading.digits = static_cast<size_t>(below) + 1;
    leading.exponent = leading.digits - newCount;
    // Below 10^(newCount + 3): the estimate is at most three digits short.
    uint64_t head = SmallQuotient(newMagnitude, PowerOfTen(leading.exponent));
    while (head >= kPowersOfTen[newCount]) {
        head /= 10;
        ++leading.digits;
        ++leading.exponent;
    }
    leading.head = head;
    return leading;
}

// The first characters of an amount's decimal text (at most three, sign included) and the text's length.
struct TextHead {
    std::array<char, 24> characters{};
    size_t count = 0;   // characters filled: min(3, length) or, below 64 bits, the whole text
    size_t length = 0;  // of the whole decimal text
};

TextHead HeadOf(const BigInteger& newNumber) {
    TextHead head;
    const bool negative = newNumber.Sign() < 0;
    if (negative) head.characters[head.count++] = '-';
    Value negated;
    const Value& magnitude = negative ? (negated = -newNumber.Raw()) : newNumber.Raw();
    uint64_t small = 0;
    if (FitsSmall(magnitude, small)) {
        char* end = std::to_chars(head.characters.data() + head.count,
                                  head.characters.data() + head.characters.size(), small)
                        .ptr;
        head.count = static_cast<size_t>(end - head.characters.data());
        head.length = head.count;
        return head;
    }
    // Beyond 64 bits the text has 20 digits or more, so three characters are always there.
    const size_t wanted = negative ? 2 : 3;
    const Leading leading = LeadingDigits(magnitude, wanted);
    std::to_chars(head.characters.data() + head.count, head.characters.data() + head.characters.size(),
                  leading.head);
    head.count += wanted;
    head.length = leading.digits + (negative ? 1 : 0);
    return head;
}

}  // namespace

std::string Algorithm::AbbreviationOfNumber(const BigInteger& newNumber) {
    const TextHead head = HeadOf(newNumber);
    const std::string_view s(head.characters.data(), head.count);
    const size_t length = head.length;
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
    // q = divisor / dividend, truncated, is below 1 exactly when the signs differ, the divisor is 0 or its
    // magnitude is the smaller; it is above 100 for certain when the divisor has 8 bits more (101 < 2^7).
    // Neither needs the quotient, whose digits a tiny hit on a huge monster makes many.
    if (newDivisor.Sign() != newDividend.Sign()) return 1.0f;
    const bool negative = newDividend.Sign() < 0;
    Value negatedA, negatedB;
    const Value& a = negative ? (negatedA = -newDividend.Raw()) : newDividend.Raw();
    const Value& b = negative ? (negatedB = -newDivisor.Raw()) : newDivisor.Raw();
    if (b < a) return 1.0f;
    if (boost::multiprecision::msb(b) >= boost::multiprecision::msb(a) + 8) return 0.0f;

    // The text prefixes x and y are both magnitudes cut at the same decimal place: three characters of the
    // dividend's text (a "-" among them), and the divisor's digits down to that place. Their signs cancel.
    const size_t wanted = negative ? 2 : 3;
    size_t exponent = 0;
    uint64_t x = 0;
    if (FitsSmall(a, x)) {
        const auto digits = static_cast<size_t>(DigitCount(x));
        exponent = digits > wanted ? digits - wanted : 0;
        x /= kPowersOfTen[exponent];
    } else {
        const Leading leading = LeadingDigits(a, wanted);
        exponent = leading.exponent;
        x = leading.head;
    }
    // Below 2^8 (x + 1): the divisor has under 8 bits more.
    const uint64_t y = SmallQuotient(b, PowerOfTen(exponent));
    // With P the power of ten, a lies in [x P, (x + 1) P) and b in [y P, (y + 1) P): that settles whether
    // b >= 101 a (q above 100) but for a narrow band, where it is worked out.
    if (y + 1 > 101 * x) {
        if (y >= 101 * (x + 1) || b >= a * 101) return 0.0f;
    }
    return static_cast<float>(x) / static_cast<float>(y);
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
