#include "game/gun_stats.h"

#include <algorithm>
#include <limits>

#include "core/data.h"
#include "progress/player_data.h"

float GunSpeedAt(const GunData& newGun, int32_t newLevel) {
    const float levelFactor = static_cast<float>(static_cast<int64_t>(newLevel) + 3);
    return newGun.speed * levelFactor * 0.25f;
}

BigInteger GunPowerAt(const GunData& newGun, int32_t newLevel) {
    return newGun.power * BigInteger(static_cast<int64_t>(newLevel) + 1) / BigInteger(2);
}

BigInteger GunIncomeAt(const GunData& newGun, int32_t newLevel) {
    return newGun.income * BigInteger(newLevel);
}

BigInteger UpgradePriceAt(const GunData& newGun, int32_t newLevel) {
    return newGun.price * BigInteger(newLevel) * BigInteger(7) / BigInteger(10);
}

int32_t NextLevel(int32_t newLevel) {
    return newLevel == std::numeric_limits<int32_t>::max() ? newLevel : newLevel + 1;
}

int32_t OwnedGunCount(const PlayerData& newRecord) {
    // The save system already cuts the three lists to one count; the guard keeps start-up within the table
    // even for a record that was not read through it.
    const auto count = [](const std::optional<IntList>& list) { return list ? list->Count() : 0; };
    const int tableRows = static_cast<int>(Data::GunDatas().size());
    return std::min({count(newRecord.powerLevels), count(newRecord.speedLevels),
                     count(newRecord.incomeLevels), tableRows});
}
