#pragma once

#include "progress/player_data.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// The outcome of reading a save stream: a record, or a message naming the byte offset and what was expected.
struct SaveReadResult {
    std::optional<PlayerData> record;
    std::string error;
};

/// The record as one binary-serialization stream (the save file's bytes).
std::vector<uint8_t> SerializePlayerData(const PlayerData& newPlayerData);
/// The same stream written into `outBytes`, whose capacity is reused (the per-frame save calls this).
void SerializePlayerData(const PlayerData& newPlayerData, std::vector<uint8_t>& outBytes);
/// Reads a stream written by us or by .NET's BinaryFormatter; no repair is applied.
SaveReadResult DeserializePlayerData(std::span<const uint8_t> newBytes);
/// Reads a whole file (no repair); a missing or unreadable file is an error result.
SaveReadResult ReadSaveFile(const std::string& newPath);
/// Writes a temporary file of its own next to `path` and renames it over `path` (Storage::WriteAtomically).
/// Returns an empty string or the error.
std::string WriteSaveFile(const PlayerData& newPlayerData, const std::string& newPath);
