#pragma once

#include <string>

/// What the game remembers about the player besides the progress record: one-time hints and the like. It
/// lives in its own small file beside the save ("Settings.json"), never in the record, whose format .NET
/// readers share.
struct PlayerSettings {
    /// The "Tap to collect" hint has done its job (the player tapped the floor while it showed).
    bool collectHintShown = false;
};

/// The settings file. A missing file means the defaults; a damaged one is ignored (defaults, with a message)
/// and is replaced at the next write; nothing here touches the save file.
class SettingsFile {
public:
    explicit SettingsFile(std::string newPath) : path(std::move(newPath)) {}
    /// "Settings.json" in the folder of the save file at newSavePath.
    static SettingsFile Beside(const std::string& newSavePath);

    /// Reads the settings; on a damaged or unreadable file, the defaults and a message in outMessage.
    PlayerSettings Load(std::string& outMessage) const;
    /// Writes through a temporary file renamed over the old one (Storage::WriteAtomically); an empty string
    /// or the error.
    std::string Save(const PlayerSettings& newSettings) const;

    const std::string& Path() const { return path; }

private:
    std::string path;
};
