#pragma once

// A World with a switched-off controller (its start-up never runs) holding just the widgets that guns,
// monsters and pickups write, and the templates they create, so combat can be tested without the scene.

#include <ostream>
#include <string>

#include "behaviours/fading.h"
#include "behaviours/local_move.h"
#include "behaviours/move.h"
#include "behaviours/rotate.h"
#include "combat/gun.h"
#include "combat/money.h"
#include "combat/monster.h"
#include "game/gameplay_manager.h"
#include "progress/save_system.h"
#include "support/world_fixture.h"

class CombatFixture : public WorldFixture {
protected:
    CombatFixture();

    /// A monster of the current record, started (its health set), stored as the controller's monster.
    Monster& SpawnMonster();
    /// A gun on a bare object with an audio source, stats set; ranked as the only gun unless newRank says.
    Gun& MakeGun(const BigInteger& newPower, float newSpeed, const BigInteger& newIncome, int32_t newId = 0);
    /// Gives the record newCount owned guns (level lists of that count).
    void OwnGuns(int newCount);
    /// Live root objects with that name.
    int CountRoots(const std::string& newName) const;

    GameplayManager* controller = nullptr;
    GameObject* worldInterface = nullptr;
    GameObject* levelBarRoot = nullptr;
    GameObject* levelButton = nullptr;
};

/// Amounts print as their decimal text in test failures.
inline void PrintTo(const BigInteger& newValue, std::ostream* newOut) {
    *newOut << newValue.ToString();
}
