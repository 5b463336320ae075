/*
 * Checks where the settings file is placed, what loading gives when it is missing or unusable, and
 * that a failed write keeps the old content. Each test works in a temporary folder of its own,
 * which is removed with everything in it. Save returns an error text that is empty on success;
 * Load returns the settings and sets a message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/storage.h"
#include "progress/player_settings.h"

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/ringfire-settings-XXXXXX";
        directory = mkdtemp(pattern);
    }
    ~SettingsFileTest() override { std::filesystem::remove_all(directory); }
    std::string directory;
};

TEST_F(SettingsFileTest, LivesBesideTheSaveFile) {
    EXPECT_EQ(SettingsFile::Beside("/data/ringfire/PlayerData.game").Path(), "/data/ringfire/Settings.json");
    EXPECT_EQ(SettingsFile::Beside("PlayerData.game").Path(), "./Settings.json");
}

TEST_F(SettingsFileTest, MissingMeansTheDefaultsAndAWriteReadsBack) {
    const SettingsFile file(directory + "/Settings.json");
    // Starts non-empty to show that Load clears the message itself.
    std::string message = "stale";
    EXPECT_FALSE(file.Load(message).collectHintShown);
    EXPECT_EQ(message, "");
    ASSERT_EQ(file.Save(PlayerSettings{true}), "");
    EXPECT_TRUE(file.Load(message).collectHintShown);
    EXPECT_EQ(message, "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1) << "no temporary left";
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileWhole) {
    const SettingsFile file(directory + "/Settings.json");
    ASSERT_EQ(file.Save(PlayerSettings{true}), "");
    for (Storage::Fault fault : {Storage::Fault::WriteStopsHalfway, Storage::Fault::RenameFails}) {
        Storage::InjectFaultForTests(fault);
        // Tries to store false over true, so reading true afterwards proves the old file survived.
        EXPECT_NE(file.Save(PlayerSettings{false}), "");
        Storage::InjectFaultForTests(Storage::Fault::None);
        std::string message;
        EXPECT_TRUE(file.Load(message).collectHintShown);
        EXPECT_EQ(message, "");
    }
    EXPECT_NE(SettingsFile(directory + "/no/such/folder/Settings.json").Save(PlayerSettings{}), "");
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileIsIgnoredWithAMessage) {
    std::filesystem::create_directory(directory + "/Settings.json");
    std::string message;
    // Defaults again, but unlike a missing file this one must be reported.
    EXPECT_FALSE(SettingsFile(directory + "/Settings.json").Load(message).collectHintShown);
    EXPECT_NE(message, "");
}

}  // namespace
