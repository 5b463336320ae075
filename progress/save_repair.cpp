#include "progress/save_system.h"

#include <algorithm>

namespace {

// One step of monster health growth: times 3, then divided by 2 (truncated).
BigInteger Grown(const BigInteger& newHealth) {
    return newHealth * BigInteger(3) / BigInteger(2);
}

// A damaged file may claim a level near 2^31; rebuilding its health step by step would never finish (the
// number grows by half each step), so the rebuild stops after this many steps, far beyond any level played.
constexpr int64_t kMaxGrowthSteps = 10000;

BigInteger GrownTimes(BigInteger newHealth, int64_t newSteps) {
    newSteps = std::min(newSteps, kMaxGrowthSteps);
    for (int64_t i = 0; i < newSteps; ++i) newHealth = Grown(newHealth);
    return newHealth;
}

// The three level lists must describe the same owned guns, at most ten, each level at least 1.
void RepairLevelLists(PlayerData& newRecord) {
    IntList* lists[] = {&*newRecord.powerLevels, &*newRecord.speedLevels, &*newRecord.incomeLevels};
    int owned = 10;
    for (IntList* list : lists) owned = std::min(owned, list->Count());
    for (IntList* list : lists) {
        list->Truncate(owned);
        for (int i = 0; i < owned; ++i) {
            if ((*list)[i] < 1) list->Set(i, 1);
        }
    }
}

}  // namespace

::PlayerData& SaveSystem::ValidPlayerData(::PlayerData& newPlayerData) {
    ::PlayerData& r = newPlayerData;
    if (r.money < BigInteger(0)) r.money = 0;
    const int64_t level = r.level;
    if (level % 10 == 0) {
        if (r.basicHealth <= BigInteger(0))
            r.basicHealth = level >= 3 ? GrownTimes(20, level - 2) : BigInteger(20);
        if (r.basicBossHealth <= BigInteger(0)) r.basicBossHealth = Grown(r.basicHealth);
    } else if (r.basicHealth <= BigInteger(0)) {
        r.basicHealth = level >= 2 ? GrownTimes(20, level - 1) : BigInteger(20);
    }
    for (std::optional<IntList>* list : {&r.powerLevels, &r.speedLevels, &r.incomeLevels}) {
        if (!list->has_value()) list->emplace();
    }
    if (r.level <= 0) r.level = 1;
    if (r.spawnQuantity <= 0) r.spawnQuantity = 1;
    RepairLevelLists(r);
    return r;
}
