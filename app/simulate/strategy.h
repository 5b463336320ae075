#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/simulate/view.h"
#include "core/big_integer.h"

/// One thing money buys: the next gun of the table, or one level of a stat of an owned gun.
struct Purchase {
    enum class Kind { Gun, Power, Speed, Income };

    Kind kind = Kind::Gun;
    /// The gun bought or upgraded (its table row).
    int32_t gun = 0;
    BigInteger price;

    /// "buy Shotgun", "Pistol speed", ... for reports.
    std::string Name() const;
};

/// Everything on offer now: the next gun (while the table has one), then power, speed and income of each
/// owned gun in gun order, each with its price by the shop's formulas.
std::vector<Purchase> PurchasesOnOffer(const GameView& newView);

/// Damage per second plus income per second that the purchase adds to its gun (power × speed and
/// income × speed; past the speed cap the gun turns speed into damage and income at the same rate).
BigInteger GainPerSecond(const GameView& newView, const Purchase& newPurchase);

/// Damage plus income per second of all owned guns (power × speed + income × speed).
BigInteger OutputPerSecond(const GameView& newView);

/// A purchase must add at least 1/kWorthATouch of the guns' output (or, when none does, of the largest gain
/// on offer) to be worth a touch: the player touches five times a second, and late in a run the cheapest
/// upgrades add so little that buying them one by one would hold the shop while far better ones are
/// affordable (seen: 120 thousand pistol levels bought while a sextillion lay unspent).
constexpr int64_t kWorthATouch = 1000;

/// The purchases on offer that are worth a touch, in offer order (empty only when nothing is on offer).
std::vector<Purchase> PurchasesWorthATouch(const GameView& newView);

/// Picks the purchase to save for next, or nothing when nothing is on offer.
using Strategy = std::optional<Purchase> (*)(const GameView& newView);

/// The lowest price among the purchases worth a touch (the first in offer order among equal prices).
std::optional<Purchase> Cheapest(const GameView& newView);
/// The most damage and income per second per unit of price among the purchases worth a touch (the cheaper
/// among equal values).
std::optional<Purchase> BestValue(const GameView& newView);

/// The strategy of a name ("cheapest", "best-value"), or nullptr.
Strategy StrategyByName(std::string_view newName);
/// The names StrategyByName knows, for help and messages.
std::vector<std::string> StrategyNames();
