#pragma once

#include <string>

#include "core/algorithm.h"
#include "core/big_integer.h"

/// The short text of an amount that seldom changes, such as a gun's power shown on every shot: worked out
/// again only when the amount differs from the last one asked for.
class AbbreviationMemo {
public:
    const std::string& Of(const BigInteger& newAmount) {
        if (!known || newAmount != amount) {
            amount = newAmount;
            text = Algorithm::AbbreviationOfNumber(newAmount);
            known = true;
        }
        return text;
    }

private:
    BigInteger amount;
    std::string text;
    bool known = false;
};
