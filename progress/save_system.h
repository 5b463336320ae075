#pragma once

#include "progress/player_data.h"

#include <string>
#include <vector>

/// Holds the one live progress record, reads it at start-up and writes it every frame.
class SaveSystem {
public:
    /// The live record: filled by Load and never replaced afterwards.
    static ::PlayerData PlayerData;

    /// Name of the save file in its folder.
    static constexpr const char* kFileName = "PlayerData.game";

    /// Folder of the save file; set before Load (the per-user data directory, or --data-dir).
    static void SetDirectory(const std::string& newDirectory);
    static std::string FilePath();

    /// Reads and repairs the record, or starts a new one when no file exists. An unreadable file is kept
    /// aside.
    static void Load();
    /// Writes the live record; a failure is reported once until a save succeeds again.
    static void Save();

    /// What the player is being told (a file kept aside, a failed save), oldest first.
    static const std::vector<std::string>& Notices();

private:
    static ::PlayerData& ValidPlayerData(::PlayerData& newPlayerData);
};
