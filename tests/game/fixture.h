#pragma once

// The real scene and content in a World, started from a chosen progress record saved in a fresh folder.

#include <ostream>
#include <string>

#include "game/gameplay_manager.h"
#include "progress/player_data.h"
#include "support/world_fixture.h"

class GameFixture : public WorldFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameFixture();
    ~GameFixture() override;

    /// Saves newRecord as the player's file (start-up then loads it) and builds the scene; runs no frame.
    void Begin(const PlayerData& newRecord);
    /// Builds the scene over the folder as it is (no file: a new record).
    void BeginNew();
    /// Begin, then the first frame (start-up and the first per-frame routine).
    void Play(const PlayerData& newRecord, float newFirstFrame = kFrame);

    /// A record owning newCount guns, every level newLevel.
    static PlayerData WithGuns(int newCount, int32_t newLevel = 1);

    GameplayManager& Controller() const { return *GameplayManager::Instance; }
    /// The object at a path under the player interface (nullptr when missing).
    GameObject* UnderInterface(const std::string& newPath) const;
    /// Text of the label at a path under the player interface.
    std::string TextAt(const std::string& newPath) const;
    /// The record as the save file holds it now.
    PlayerData Saved() const;

    std::string directory;
};

/// Amounts print as their decimal text in test failures.
inline void PrintTo(const BigInteger& newValue, std::ostream* newOut) {
    *newOut << newValue.ToString();
}
