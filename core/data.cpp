/*
 * Holds the game's fixed content and hands it out by reference. Each accessor goes through Get,
 * which builds the tables on the first call and returns the same object from then on. Rows have no
 * keys: a position is the identity, so reordering or inserting rows changes what existing indices
 * mean.
 */
#include "core/data.h"

// All five tables live in one object so that they are built together, in declaration order, on first use
// (a function-local static: no dependence on the order in which other files' statics start).
struct Data::Tables {
    // Columns are name, price, power, speed and income. In every row income is 30% of power
    // (Pistol: 10 and 3). int64_t{} picks one BigInteger constructor whatever the literal's own
    // type, and limits an amount to about 9.2e18.
    std::vector<GunData> gunDatas = {
        {"Pistol", int64_t{100}, int64_t{10}, 1.0f, int64_t{3}},
        {"SubmachineGun", int64_t{5500}, int64_t{100}, 5.0f, int64_t{30}},
        {"Shotgun", int64_t{310000}, int64_t{50000}, 0.5f, int64_t{15000}},
        {"AssaultRifle", int64_t{18000000}, int64_t{500000}, 2.5f, int64_t{150000}},
        {"SniperRifle", int64_t{1100000000}, int64_t{125000000}, 0.5f, int64_t{37500000}},
        {"Flamethrower", int64_t{68000000000}, int64_t{156250000}, 20.0f, int64_t{46875000}},
        {"MachineGun", int64_t{4300000000000}, int64_t{15625000000}, 10.0f, int64_t{4687500000}},
        {"ElectricGun", int64_t{280000000000000}, int64_t{7812500000000}, 1.0f, int64_t{2343750000000}},
        {"GrenadeLauncher", int64_t{19000000000000000}, int64_t{781250000000000}, 0.5f,
         int64_t{234375000000000}},
        {"LaserGun", int64_t{1300000000000000000}, int64_t{19531250000000000}, 1.0f,
         int64_t{5859375000000000}},
    };
    // AbbreviationOfNumber picks the entry from the length: 12345 has 5 digits, (5 - 1) / 3 - 1 =
    // 0, so "K". Case matters: "t" is 10^12 but "T" is 10^42. The list must not be empty, since
    // the index is capped at its size less one.
    std::vector<std::string> abbreviations = {"K", "M", "B", "t",  "q",  "Q",  "s",  "S", "o", "n", "d",
                                              "U", "D", "T", "Qt", "Qd", "Sd", "St", "O", "N", "v", "c"};
    // Each run of ten names shares one entry of the two scene tables: names 11 to 20,
    // MonsterStarfish to Kraken, go with "Monster Beach".
    std::vector<std::string> monsterNames = {
        "Zombie",
        "MutantRat",
        "Lizardman",
        "CrazyZombie",
        "BrutalMutantRat",
        "VenomousLizardman",
        "RottenZombie",
        "GiantMutantRat",
        "ThornyLizardman",
        "Destroyer",
        "MonsterStarfish",
        "GiantHermitCrab",
        "MutantAnglerfish",
        "MonsterJellyfish",
        "GiantLobster",
        "MutantShark",
        "MonsterSquid",
        "ThornyGiantLobster",
        "MutantHammerheadShark",
        "Kraken",
        "ProjectA",
        "EvilZombie",
        "EyeMonster",
        "ProjectB",
        "MurderousZombie",
        "HeartMonster",
        "ProjectC",
        "NoxiousZombie",
        "BrainMonster",
        "ProjectX",
        "Werewolf",
        "ParasitizedBeast",
        "Wendigo",
        "GammaWerewolf",
        "BrutalParasitizedBeast",
        "ElderWendigo",
        "BetaWerewolf",
        "GiantParasitizedBeast",
        "AncientWendigo",
        "AlphaWerewolf",
        "Slime",
        "GiantFly",
        "GiantAnt",
        "WasteSlime",
        "GiantCockroach",
        "GiantTermite",
        "NoxiousSlime",
        "GiantWasp",
        "GiantSpider",
        "RadioactiveSlime",
    };
    std::vector<std::string> sceneNames = {"Infected City", "Monster Beach", "Death Hospital", "Dark Forest",
                                           "Radioactive Factory"};
    // Parallel to sceneNames: "Monster Beach" has the "Midday" sky.
    std::vector<std::string> sceneSkyboxes = {"Daybreak", "Midday", "Midnight", "Evening", "Sunset"};
};

// Should several threads make the first call, the language lets one build the tables while the
// others wait. The references handed out stay valid until the statics are destroyed at program
// exit.
const Data::Tables& Data::Get() {
    static const Tables tables;
    return tables;
}

const std::vector<GunData>& Data::GunDatas() {
    return Get().gunDatas;
}
const std::vector<std::string>& Data::Abbreviations() {
    return Get().abbreviations;
}
const std::vector<std::string>& Data::MonsterNames() {
    return Get().monsterNames;
}
const std::vector<std::string>& Data::SceneNames() {
    return Get().sceneNames;
}
const std::vector<std::string>& Data::SceneSkyboxes() {
    return Get().sceneSkyboxes;
}
