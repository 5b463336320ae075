#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/session.h"
#include "progress/player_data.h"

class GameObject;
class GameplayManager;
class Money;

/// A headless game in a fresh data folder, played in-process through the same touch path as a real screen.
///
///   TEST_F(HeadlessGame, BuysThePistol) {
///       Start();
///       Press("BuyButton");
///       EXPECT_EQ(State()["texts"]["money"], "0");
///   }
class HeadlessGame : public ::testing::Test {
protected:
    HeadlessGame();
    ~HeadlessGame() override;

    /// Writes a save file into the data folder (before Start) so the game starts from that record.
    void WriteRecord(const PlayerData& newRecord);
    /// Starts the game (start-up runs; no frame yet).
    void Start(float newDt = 0.05f, uint32_t newSeed = 1);
    /// Ends the game (as quitting does); Start again reads the save file.
    void Quit() { session.reset(); }

    void Frames(int newCount);
    /// Taps at a window point (origin top left) and runs the two frames of the touch.
    void Tap(float newX, float newY);
    /// Presses a widget by its press name and runs the two frames of the touch; the click lands in the
    /// second.
    void Press(const std::string& newName);
    void Hide();
    void Show();
    /// Runs frames until newDone holds (checked after each frame); fails the test after newLimit frames.
    bool RunUntil(const std::function<bool()>& newDone, int newLimit);

    nlohmann::ordered_json State() const { return session->State(); }
    World& GetWorld() { return session->GetWorld(); }
    GameplayManager& Controller() const;
    /// Live objects named newName (anywhere in the scene).
    std::vector<GameObject*> ObjectsNamed(const std::string& newName);
    /// The money pickups lying in the arena.
    std::vector<Money*> Pickups();

    std::string dataDir;
    std::unique_ptr<HeadlessSession> session;
    /// Every event fed so far, with its frame: an input script of the session.
    std::vector<InputEvent> applied;

private:
    void Apply(InputEvent newEvent);
};

/// The events as input script text, one line each, that `ringfire headless --input` reads back exactly.
std::string ScriptText(const std::vector<InputEvent>& newEvents);

/// A record with newGuns owned guns, each at the given levels (power, speed, income).
PlayerData RecordWithGuns(int newGuns, int newPowerLevel = 1, int newSpeedLevel = 1, int newIncomeLevel = 1);
