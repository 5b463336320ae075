#pragma once

#include <string>

#include "core/big_integer.h"

// Number helpers of the balance report: amounts there have hundreds of digits, so nothing here converts an
// amount to a machine number except through its decimal exponent.

/// newAmount × newFactor, truncated toward zero, exact for any float factor (0 for a factor that is not a
/// positive finite number).
BigInteger ScaleByFloat(const BigInteger& newAmount, float newFactor);

/// log10 of a positive amount (about 16 digits of precision at any size); 0 for amounts below 1.
double Log10Of(const BigInteger& newAmount);
