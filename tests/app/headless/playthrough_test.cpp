// A whole session from a new record to level 11, played as a player would: through touches only.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/headless/fixture.h"
#include "combat/gun.h"
#include "combat/monster.h"
#include "game/gameplay_manager.h"
#include "platform/engine.h"
#include "progress/save_system.h"

namespace {

class Playthrough : public HeadlessGame {
protected:
    bool Shown(const char* newName) { return State()["shown"][newName].get<bool>(); }
    bool Affordable(const Handle<Button>& newButton) const {
        return newButton && newButton->interactable && newButton->Object().ActiveInHierarchy();
    }
    // Taps the floor in front of the monster, where the pickups lie.
    void CollectPickups() {
        const Vec3 screen = GetWorld().MainCamera()->WorldToScreenPoint(Vec3{0.0f, 0.0f, -0.3f});
        Tap(screen.x, GetWorld().ScreenHeight() - screen.y);
    }
};

// The player buys only the pistol and its power until the first boss is lost (the pistol cannot deal the
// boss's 7570 in 30 s), then buys the submachine gun while farming the cleared level 9, and wins the boss.
TEST_F(Playthrough, NewRecordToLevelElevenLosingOneBossAndWinningOne) {
    Start(0.1f);
    Frames(1);
    PlayerData& record = SaveSystem::PlayerData;
    bool lostBoss = false;
    bool wonBoss = false;
    int levelsSeen = 1;
    int lastKills = 0;
    int tapClaims = 0;
    int framesLeft = 12000;  // 20 minutes of game time at most
    while (record.level < 11 && framesLeft-- > 0) {
        GameplayManager& game = Controller();
        const int level = record.level;
        const size_t guns = game.Guns().size();
        if (Shown("levelButton")) {
            // Before the boss is lost the player walks into it weak; afterwards only with the second gun.
            if (level != 9 || !lostBoss || guns >= 2) {
                Press("LevelButton");
                continue;
            }
        }
        if (guns == 0 && Affordable(game.GetBuyButton())) {
            Press("BuyButton");
        } else if (lostBoss && guns == 1 && Affordable(game.GetBuyButton())) {
            Press("BuyButton");
        } else if ((!lostBoss || guns >= 2) && guns > 0 && Affordable(game.GetPowerButton())) {
            Press("PowerButton");
        } else {
            Frames(1);
        }
        const int kills = record.spawnQuantity;
        if (kills != lastKills) {
            lastKills = kills;
            Frames(7);  // the next monster is there and the drops have fallen
            const int lying = State()["pickups"];
            if (lying > 0) {
                CollectPickups();
                if (State()["pickups"].get<int>() < lying) ++tapClaims;
            }
        }
        if (record.level == 9 && level == 10) {
            lostBoss = true;
            EXPECT_EQ(ObjectsNamed("FailText").size(), 1u);
            EXPECT_EQ(record.basicBossHealth, BigInteger(757));
        }
        if (level == 10 && record.levelComplete) wonBoss = true;
        if (record.level > levelsSeen) levelsSeen = record.level;
    }
    EXPECT_EQ(record.level, 11);
    EXPECT_TRUE(lostBoss);
    EXPECT_TRUE(wonBoss);
    EXPECT_GT(tapClaims, 0);
    EXPECT_EQ(record.basicHealth, BigInteger(1135));
    EXPECT_EQ(State()["texts"]["scene"], "Monster Beach");
    EXPECT_GE(Controller().Guns().size(), 2u);
    // Everything that came and went is gone again: a few live labels, effects and pickups at most.
    EXPECT_LT(GetWorld().ObjectCount(), 200);

    // The same session as an input script through `ringfire headless` ends in the same state, byte for byte.
    const std::string folder = dataDir + "/replay";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/session.txt") << ScriptText(applied);
    std::ofstream(folder + "/expected.json") << State().dump(2) << '\n';
    const std::string command =
        "cd '" + folder + "' && '" RINGFIRE_EXE "' headless --data-dir game --dt 0.1 --frames " +
        std::to_string(session->FrameNumber()) + " --input session.txt --state replayed.json 2>err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto read = [&](const char* newName) {
        std::ifstream file(folder + "/" + newName, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read("replayed.json"), read("expected.json"));
}

}  // namespace
