#include "core/algorithm.h"

#include "core/data.h"

#include <algorithm>
#include <charconv>

namespace {

// Integer value of a short decimal prefix (at most a sign and six digits here, see Divide).
int32_t ParsePrefix(std::string_view newText) {
    int32_t value = 0;
    std::from_chars(newText.data(), newText.data() + newText.size(), value);
    return value;
}

}  // namespace

std::string Algorithm::AbbreviationOfNumber(const BigInteger& newNumber) {
    const std::string s = newNumber.ToString();
    const size_t length = s.size();
    const size_t group = (length - 1) / 3;
    const size_t headLength = (length - 1) % 3 + 1;
    const size_t shown = std::min<size_t>(3, length);

    // Built in one string: labels and displays format amounts every shot and every frame.
    std::string_view tail = std::string_view(s).substr(headLength, shown - headLength);
    while (!tail.empty() && tail.back() == '0') tail.remove_suffix(1);
    std::string text(s, 0, headLength);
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
