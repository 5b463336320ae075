#include "core/big_integer.h"

#include <boost/multiprecision/cpp_int/import_export.hpp>

std::optional<BigInteger> BigInteger::FromDecimal(std::string_view newText) {
    std::string_view digits = newText;
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    Value result = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        result = result * 10 + (c - '0');
    }
    return BigInteger(negative ? Value(-result) : result);
}

BigInteger BigInteger::FromWords(int newSign, const std::vector<uint32_t>& newWords) {
    Value magnitude = 0;
    if (!newWords.empty()) {
        boost::multiprecision::import_bits(magnitude, newWords.begin(), newWords.end(), 32, false);
    }
    return BigInteger(newSign < 0 ? Value(-magnitude) : magnitude);
}

std::string BigInteger::ToString() const { return value.str(); }

std::vector<uint32_t> BigInteger::MagnitudeWords() const {
    std::vector<uint32_t> words;
    Value magnitude = abs(value);
    if (magnitude != 0) {
        boost::multiprecision::export_bits(magnitude, std::back_inserter(words), 32, false);
    }
    return words;
}

std::optional<int32_t> BigInteger::ToInt32() const {
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value.convert_to<int32_t>();
}
