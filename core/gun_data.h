#pragma once

#include "core/big_integer.h"

#include <string>
#include <utility>

/// One row of the gun table: the gun's name (the last part of its resource paths), its price (also the base
/// of its upgrade prices) and its stats at level 1.
struct GunData {
    GunData(std::string newName, BigInteger newPrice, BigInteger newPower, float newSpeed,
            BigInteger newIncome)
        : name(std::move(newName)),
          price(std::move(newPrice)),
          power(std::move(newPower)),
          speed(newSpeed),
          income(std::move(newIncome)) {}

    std::string name;
    BigInteger price;
    /// Damage of one shot at power level 1.
    BigInteger power;
    /// Shots per second at speed level 1.
    float speed;
    /// Money paid by one shot at income level 1.
    BigInteger income;
};
