#pragma once

#include "core/big_integer.h"
#include "platform/int_list.h"

#include <cstdint>
#include <optional>

/// The player's whole progress; the members in this order are also the members of the save file.
struct PlayerData {
    BigInteger money = 100;
    BigInteger basicHealth = 20;
    BigInteger basicBossHealth = 0;
    std::optional<IntList> powerLevels = IntList();  // absent only in a record read from a file
    std::optional<IntList> speedLevels = IntList();
    std::optional<IntList> incomeLevels = IntList();
    int32_t level = 1;
    int32_t spawnQuantity = 1;
    bool noAds = false;
    bool audioOn = true;
    bool levelComplete = false;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
