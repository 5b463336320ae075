/*
 * Keeps the one remembered flag, collectHintShown, as a small JSON object in a file beside the
 * save. A missing, unreadable or malformed file still yields a usable PlayerSettings, and
 * outMessage stays empty unless something was wrong. Saving builds the whole text in memory first
 * and hands it to Storage in one piece.
 */
#include "progress/player_settings.h"

#include <nlohmann/json.hpp>

#include "platform/storage.h"

namespace {

constexpr const char* kCollectHintShown = "collectHintShown";

}  // namespace

SettingsFile SettingsFile::Beside(const std::string& newSavePath) {
    // "saves/game.dat" gives "saves/Settings.json", a bare "game.dat" gives "./Settings.json", and
    // "/game.dat" leaves an empty folder, hence "/Settings.json".
    const std::size_t slash = newSavePath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : newSavePath.substr(0, slash);
    return SettingsFile(folder + "/Settings.json");
}

PlayerSettings SettingsFile::Load(std::string& outMessage) const {
    outMessage.clear();
    PlayerSettings settings;
    std::string error;
    const Storage::Presence presence = Storage::Probe(path, error);
    if (presence == Storage::Presence::Missing) return settings;
    std::vector<uint8_t> bytes;
    // A probe error skips the read, so the first error is the one reported.
    if (error.empty()) error = Storage::ReadFile(path, bytes);
    if (!error.empty()) {
        outMessage = "settings file ignored: " + error;
        return settings;
    }
    // The last argument turns exceptions off: text that does not parse, an empty file included,
    // gives a discarded value, which is_object() rejects.
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object()) {
        outMessage = "settings file " + path + " is damaged (not a JSON object); using the defaults";
        return settings;
    }
    // Keys this version does not know are left alone; a known key of the wrong type is damage.
    if (auto found = json.find(kCollectHintShown); found != json.end()) {
        if (!found->is_boolean()) {
            outMessage = "settings file " + path + " is damaged (" + kCollectHintShown +
                         " is not true or false); using the defaults";
            return PlayerSettings();
        }
        settings.collectHintShown = found->get<bool>();
    }
    return settings;
}

std::string SettingsFile::Save(const PlayerSettings& newSettings) const {
    nlohmann::ordered_json json;
    json[kCollectHintShown] = newSettings.collectHintShown;
    const std::string text = json.dump(2) + "\n";
    return Storage::WriteAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}
