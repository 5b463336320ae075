/*
 * Moves amounts between decimal text, 32-bit words and machine integers; their arithmetic and
 * comparison are in the header. Both ways in build a magnitude first and apply the sign last.
 * FromDecimal reads back what ToString writes, and FromWords rebuilds an amount from Sign and
 * MagnitudeWords.
 */
#include "core/big_integer.h"

#include <boost/multiprecision/cpp_int/import_export.hpp>

#include <charconv>

std::optional<BigInteger> BigInteger::FromDecimal(std::string_view newText) {
    std::string_view digits = newText;
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    // Catches empty text and a lone "-". Leading zeros pass, and "-0" gives plain 0.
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
        // The false means least significant word first, and must match the export in
        // MagnitudeWords.
        boost::multiprecision::import_bits(magnitude, newWords.begin(), newWords.end(), 32, false);
    }
    return BigInteger(newSign < 0 ? Value(-magnitude) : magnitude);
}

std::string BigInteger::ToString() const {
    // Every label and display formats amounts each shot or frame, and boost's str() writes each block of
    // digits through a stream: here blocks of 19 digits go through std::to_chars instead.
    constexpr uint64_t kBlock = 10'000'000'000'000'000'000ull;
    // 10^19 is the largest power of ten below 2^64, so any remainder fits a uint64_t.
    constexpr size_t kBlockDigits = 19;
    char digits[24];
    std::string text;
    if (value.sign() < 0) text += '-';
    // Zero also occupies one limb, so it leaves here as "0".
    if (value.backend().size() == 1) {
        const auto low = static_cast<uint64_t>(value.backend().limbs()[0]);
        text.append(digits, std::to_chars(digits, digits + sizeof digits, low).ptr - digits);
        return text;
    }
    std::vector<uint64_t> blocks;  // least significant first
    Value rest = abs(value);
    const Value block(kBlock);
    while (rest >= block) {
        Value quotient, remainder;
        boost::multiprecision::divide_qr(rest, block, quotient, remainder);
        blocks.push_back(remainder.convert_to<uint64_t>());
        rest = std::move(quotient);
    }
    text.append(digits,
                std::to_chars(digits, digits + sizeof digits, rest.convert_to<uint64_t>()).ptr - digits);
    for (auto each = blocks.rbegin(); each != blocks.rend(); ++each) {
        const auto length =
            static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, *each).ptr - digits);
        // Inner blocks need their leading zeros back: 10^19 + 5 splits into 1 and 5, written as
        // "1", eighteen zeros and "5".
        text.append(kBlockDigits - length, '0');
        text.append(digits, length);
    }
    return text;
}

std::vector<uint32_t> BigInteger::MagnitudeWords() const {
    std::vector<uint32_t> words;
    Value magnitude = abs(value);
    // Zero must give an empty list, as export_bits would write a zero word for it.
    if (magnitude != 0) {
        boost::multiprecision::export_bits(magnitude, std::back_inserter(words), 32, false);
    }
    return words;
}

std::optional<int32_t> BigInteger::ToInt32() const {
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value.convert_to<int32_t>();
}
