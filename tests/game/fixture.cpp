/*
 * Builds the game that the tests run in, from the save file upwards. The constructor points
 * SaveSystem at a new folder, Begin writes the chosen record there, and only then are the content
 * and scene created, so start-up loads the record as it would a player's own. Saved reads the file
 * back from disk and so shows what was really stored.
 */
#include "game/fixture.h"

#include <cstdlib>
#include <filesystem>

#include "content/register.h"
#include "platform/widgets.h"
#include "progress/save_file.h"
#include "progress/save_system.h"

GameFixture::GameFixture() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/ringfire-game-XXXXXX";
    directory = mkdtemp(pattern);
    SaveSystem::SetDirectory(directory);
}

GameFixture::~GameFixture() {
    std::filesystem::remove_all(directory);
}

void GameFixture::BeginNew() {
    RegisterContent(world);
    CreateScene(world);
}

void GameFixture::Begin(const PlayerData& newRecord) {
    const std::string error = WriteSaveFile(newRecord, SaveSystem::FilePath());
    ASSERT_EQ(error, "");
    BeginNew();
}

void GameFixture::Play(const PlayerData& newRecord, float newFirstFrame) {
    Begin(newRecord);
    world.Frame(newFirstFrame);
    ASSERT_TRUE(GameplayManager::Instance);
}

PlayerData GameFixture::WithGuns(int newCount, int32_t newLevel) {
    PlayerData record;
    for (int i = 0; i < newCount; ++i) {
        // The three lists grow together: a gun's index selects its level in each.
        record.powerLevels->Add(newLevel);
        record.speedLevels->Add(newLevel);
        record.incomeLevels->Add(newLevel);
    }
    return record;
}

GameObject* GameFixture::UnderInterface(const std::string& newPath) const {
    GameObject* root = world.Find("PlayerInterface");
    return root ? root->Find(newPath) : nullptr;
}

std::string GameFixture::TextAt(const std::string& newPath) const {
    GameObject* object = UnderInterface(newPath);
    Text* text = object ? object->GetComponentInChildren<Text>(true) : nullptr;
    // A missing label gives a marked text, so the failing comparison names the path.
    return text ? text->text : "<missing " + newPath + ">";
}

PlayerData GameFixture::Saved() const {
    SaveReadResult read = ReadSaveFile(SaveSystem::FilePath());
    EXPECT_TRUE(read.record.has_value()) << read.error;
    return read.record.value_or(PlayerData{});
}
