#include "app/simulate/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

BigInteger ScaleByFloat(const BigInteger& newAmount, float newFactor) {
    if (!(newFactor > 0.0f) || !std::isfinite(newFactor)) return BigInteger(0);
    // newFactor = mantissa × 2^exponent with a 24-bit whole mantissa: multiply by it, then shift.
    int exponent = 0;
    const float fraction = std::frexp(newFactor, &exponent);
    const auto mantissa = static_cast<int64_t>(std::ldexp(fraction, 24));
    BigInteger::Value product = newAmount.Raw() * mantissa;
    const int shift = exponent - 24;
    if (shift >= 0) {
        product <<= static_cast<unsigned>(shift);
    } else if (product.sign() >= 0) {
        // Down to whole units as a division would, which for 0 and more is the shift.
        product >>= static_cast<unsigned>(-shift);
    } else {
        // Division truncates toward zero, like every amount formula of the game.
        product /= BigInteger::Value(1) << static_cast<unsigned>(-shift);
    }
    return BigInteger(std::move(product));
}

double Log10Of(const BigInteger& newAmount) {
    if (newAmount < BigInteger(1)) return 0.0;
    const std::string digits = newAmount.ToString();
    // The leading 17 digits carry all a double can hold; the rest only move the exponent.
    const size_t lead = digits.size() < 17 ? digits.size() : 17;
    const double head = std::strtod(digits.substr(0, lead).c_str(), nullptr);
    return std::log10(head) + static_cast<double>(digits.size() - lead);
}
