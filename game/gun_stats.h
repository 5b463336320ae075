#pragma once

#include <cstdint>

#include "core/big_integer.h"
#include "core/gun_data.h"

// A gun's stats and upgrade price at a level, from its table row. Levels are widened before the offsets are
// added, so a level near the 32-bit limit cannot overflow.

/// Table speed × (level + 3) × 0.25, in single precision.
float GunSpeedAt(const GunData& newGun, int32_t newLevel);
/// Table power × (level + 1) / 2, truncated.
BigInteger GunPowerAt(const GunData& newGun, int32_t newLevel);
/// Table income × level.
BigInteger GunIncomeAt(const GunData& newGun, int32_t newLevel);
/// Table price × level × 7 / 10, truncated: the price of the level after newLevel.
BigInteger UpgradePriceAt(const GunData& newGun, int32_t newLevel);
/// The next level of a stat; a level already at the 32-bit limit stays there.
int32_t NextLevel(int32_t newLevel);

struct PlayerData;

/// Guns owned by a record: the smallest count of its three level lists, at most the table's rows.
int32_t OwnedGunCount(const PlayerData& newRecord);
