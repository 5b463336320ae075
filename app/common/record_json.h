#pragma once

#include "progress/player_data.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

/// The outcome of reading a record from JSON: the record, or a message that names the offending field.
struct RecordJsonResult {
    std::optional<PlayerData> record;
    std::string error;

    bool Ok() const { return record.has_value(); }
};

/// The record as JSON: `money`, `basicHealth`, `basicBossHealth` as decimal strings; the three level lists as
/// arrays of integers (null when absent); `level`, `spawnQuantity` as integers; the three flags as booleans.
nlohmann::json RecordToJson(const PlayerData& newPlayerData);

/// Reads a record from JSON of the shape `RecordToJson` writes. Every field is required; other keys are
/// ignored. Values are taken as they stand (no repair). A level list is built by appending its entries to a
/// new list, so its capacity and change counter are those of that many appends.
RecordJsonResult RecordFromJson(const nlohmann::json& newJson);

/// Parses JSON text and reads a record from it; malformed text is an error naming line and column.
RecordJsonResult ParseRecordJson(std::string_view newText);
