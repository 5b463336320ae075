/*
 * Turns a running simulation into a record, one call per frame. The observer compares the saved
 * player data and the gun list with what it kept from the frame before, and notes the differences
 * as events with their game time; rows of economy figures follow a slower clock of their own. It
 * must be constructed before the first frame, since that sets the values the first comparison
 * uses, and finished after the last, since the frame costs are averaged only then. The CSV writer
 * works from the record alone.
 */
#include "app/simulate/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/common/text_file.h"
#include "app/simulate/numbers.h"
#include "combat/gun.h"
#include "combat/monster.h"
#include "game/gameplay_manager.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {

// Frames averaged for the frame cost at each end of a run.
constexpr size_t kCostFrames = 600;

bool IsBossLevel(int32_t newLevel) {
    return newLevel % 10 == 0;
}

size_t OwnedGuns() {
    const GameplayManager* controller = GameplayManager::Instance.Get();
    return controller ? controller->Guns().size() : 0;
}

}  // namespace

RunObserver::RunObserver(const World& newWorld, double newSampleInterval,
                         const std::optional<Purchase>& newTarget)
    : sampleInterval(newSampleInterval) {
    const PlayerData& start = SaveSystem::PlayerData;
    lastLevel = start.level;
    lastComplete = start.levelComplete;
    lastGuns = OwnedGuns();
    record.levelAtStart = start.level;
    record.levelAtEnd = start.level;
    // AfterFrame reads the last entry of this list without a check, so it must never be empty.
    record.levels.push_back({start.level, 0.0});
    for (size_t i = 0; i < lastGuns; ++i) record.guns.push_back({static_cast<int32_t>(i), 0.0});
    recentCosts.reserve(kCostFrames);
    Sample(newWorld, newTarget);
}

void RunObserver::AfterFrame(const World& newWorld, const std::optional<Purchase>& newTarget,
                             double newMicroseconds) {
    ++record.frames;
    if (static_cast<size_t>(record.frames) <= kCostFrames) costStartSum += newMicroseconds;
    if (recentCosts.size() < kCostFrames) {
        recentCosts.push_back(newMicroseconds);
    } else {
        // Once the ring is full, recentNext is the oldest entry: frame 601 overwrites slot 0,
        // which held frame 1.
        recentCosts[recentNext] = newMicroseconds;
        recentNext = (recentNext + 1) % kCostFrames;
    }

    const PlayerData& now = SaveSystem::PlayerData;
    const double time = newWorld.PreciseTime();
    // A boss level is left downward only by running out of time; its killing blow sets the flag.
    if (now.level < lastLevel && IsBossLevel(lastLevel) && !lastComplete) {
        // Runs before NoteMonster below, so the health is still the one noted up to the frame
        // before, not that of a monster on the lower level.
        record.bossFails.push_back({time, lastLevel, lastMonsterHealth, DamagePerSecond()});
    }
    // Counts only the frame where the flag turns true, so a flag that stays set adds one win, not
    // one per frame.
    if (IsBossLevel(now.level) && now.levelComplete && !lastComplete && now.level == lastLevel) {
        record.bossWins.push_back({now.level, time});
    }
    // Only a new highest level is noted: falling from 20 to 19 and climbing back to 20 adds
    // nothing.
    if (now.level > record.levels.back().level) record.levels.push_back({now.level, time});
    const size_t guns = OwnedGuns();
    for (size_t i = lastGuns; i < guns; ++i) record.guns.push_back({static_cast<int32_t>(i), time});
    lastGuns = guns;
    // The kept values may change only after all the comparisons above have used them.
    lastLevel = now.level;
    lastComplete = now.levelComplete;
    record.levelAtEnd = now.level;
    NoteMonster();
    // Sampled last, so the row already counts a boss win or fail from this frame.
    if (time >= nextSample) Sample(newWorld, newTarget);
}

void RunObserver::Finish(const World& newWorld, const std::optional<Purchase>& newTarget) {
    if (record.rows.empty() || record.rows.back().time < newWorld.PreciseTime()) Sample(newWorld, newTarget);
    // A run shorter than kCostFrames is divided by its real length: after 400 frames both means
    // cover the same 400.
    const size_t first = std::min(kCostFrames, static_cast<size_t>(record.frames));
    record.frameMicrosecondsStart = first > 0 ? costStartSum / static_cast<double>(first) : 0.0;
    double recent = 0.0;
    for (double each : recentCosts) recent += each;
    record.frameMicrosecondsEnd =
        recentCosts.empty() ? 0.0 : recent / static_cast<double>(recentCosts.size());
}

void RunObserver::NoteMonster() {
    const GameplayManager* controller = GameplayManager::Instance.Get();
    const Monster* monster = controller ? controller->monster.Get() : nullptr;
    // A monster's full health is set at its first step; until then (and while none stands) keep the last.
    if (monster == nullptr || monster->FullHealth() <= BigInteger(0)) return;
    if (monster->FullHealth() != lastMonsterHealth) lastMonsterHealth = monster->FullHealth();
}

void RunObserver::Sample(const World& newWorld, const std::optional<Purchase>& newTarget) {
    NoteMonster();
    TimelineRow row;
    row.time = newWorld.PreciseTime();
    row.level = SaveSystem::PlayerData.level;
    row.money = SaveSystem::PlayerData.money;
    row.guns = static_cast<int>(OwnedGuns());
    row.damagePerSecond = DamagePerSecond();
    row.incomePerSecond = IncomePerSecond();
    row.monsterHealth = lastMonsterHealth;
    row.bossWins = static_cast<int>(record.bossWins.size());
    row.bossFails = static_cast<int>(record.bossFails.size());
    if (newTarget) {
        row.saving = newTarget->Name();
        row.savingPrice = newTarget->price;
    }
    // The loop below steps over whole intervals: with an interval of 5 and nextSample at 5, a
    // frame ending at 12.3 writes one row and moves nextSample to 15. The interval must be above
    // zero, or the loop would not end.
    record.rows.push_back(std::move(row));
    while (nextSample <= newWorld.PreciseTime()) nextSample += sampleInterval;
}

BigInteger DamagePerSecond() {
    BigInteger total(0);
    const GameplayManager* controller = GameplayManager::Instance.Get();
    if (controller == nullptr) return total;
    for (const auto& handle : controller->Guns()) {
        // Each gun is scaled by its own speed before adding; a handle that gives no gun adds
        // nothing.
        if (const Gun* gun = handle.Get()) total += ScaleByFloat(gun->RealPower(), gun->RealSpeed());
    }
    return total;
}

BigInteger IncomePerSecond() {
    BigInteger total(0);
    const GameplayManager* controller = GameplayManager::Instance.Get();
    if (controller == nullptr) return total;
    for (const auto& handle : controller->Guns()) {
        if (const Gun* gun = handle.Get()) total += ScaleByFloat(gun->RealIncome(), gun->RealSpeed());
    }
    return total;
}

double SampleIntervalFor(double newSeconds) {
    for (double interval : {1.0, 5.0, 10.0, 30.0, 60.0}) {
        // A day is 86400 s: 5 s would give 17280 rows, so 10 s is chosen, with 8640.
        if (newSeconds / interval <= 10000.0) return interval;
    }
    // Whole minutes beyond that, so a run of months still fits in memory and in a chart.
    return 60.0 * std::ceil(newSeconds / 10000.0 / 60.0);
}

std::string WriteTimelineCsv(const RunRecord& newRecord, const std::string& newPath) {
    std::ostringstream file;
    file << "time_s,level,money,guns_owned,damage_per_s,income_per_s,monster_health,boss_wins,boss_fails,"
            "saving_for,saving_price\n";
    char time[32];
    for (const TimelineRow& row : newRecord.rows) {
        std::snprintf(time, sizeof time, "%.3f", row.time);
        // With nothing to save for, the last two cells stay empty rather than showing a price of
        // 0, and the row keeps its eleven columns.
        file << time << ',' << row.level << ',' << row.money.ToString() << ',' << row.guns << ','
             << row.damagePerSecond.ToString() << ',' << row.incomePerSecond.ToString() << ','
             << row.monsterHealth.ToString() << ',' << row.bossWins << ',' << row.bossFails << ','
             << row.saving << ',' << (row.saving.empty() ? std::string() : row.savingPrice.ToString())
             << '\n';
    }
    return WriteTextFile(newPath, file.str());
}
