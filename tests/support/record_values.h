#pragma once

#include "core/big_integer.h"
#include "platform/int_list.h"

#include <initializer_list>

// Small builders for amounts and level lists in tests.

/// A big integer from decimal text the test knows to be valid.
inline BigInteger Decimal(const char* newText) { return *BigInteger::FromDecimal(newText); }

/// A list grown by appends, as the game grows its level lists.
inline IntList Appended(std::initializer_list<int32_t> newValues) {
    IntList list;
    for (int32_t v : newValues) list.Add(v);
    return list;
}
