#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate/strategy.h"
#include "core/big_integer.h"

class World;

/// The economy at one moment of a simulated run.
struct TimelineRow {
    double time = 0.0;  // seconds of game time since the run started
    int32_t level = 1;
    BigInteger money;
    int guns = 0;
    BigInteger damagePerSecond;  // real power × real speed over all guns
    BigInteger incomePerSecond;  // real income × real speed over all guns (pickups not counted)
    BigInteger monsterHealth;    // full health of the monster standing, 0 while none stands
    int bossWins = 0;
    int bossFails = 0;
    std::string saving;  // what the strategy saves for ("" when nothing is on offer)
    BigInteger savingPrice;
};

/// A boss not killed in time.
struct BossFail {
    double time = 0.0;
    int32_t level = 0;  // the boss level that was failed
    BigInteger bossHealth;
    BigInteger damagePerSecond;
};

/// A moment something was first reached: a level, or owning a gun (level = the gun's row).
struct Reached {
    int32_t level = 0;
    double time = 0.0;
};

/// Everything a run leaves for its reports.
struct RunRecord {
    std::vector<TimelineRow> rows;
    std::vector<Reached> levels;  // each new highest level, in order; the first is where the run started
    std::vector<Reached> guns;    // each gun's row and when it was owned (0 for guns owned at the start)
    std::vector<Reached> bossWins;
    std::vector<BossFail> bossFails;
    /// Mean wall time of one frame (the game's frame and its save) over the first and the last frames.
    double frameMicrosecondsStart = 0.0;
    double frameMicrosecondsEnd = 0.0;
    int32_t levelAtStart = 1;
    int32_t levelAtEnd = 1;
    long long frames = 0;
};

/// Watches a run frame by frame: samples the economy every newSampleInterval seconds of game time, and notes
/// new levels, new guns, boss wins and fails and the frame cost.
class RunObserver {
public:
    /// Takes the first row from the game as start-up left it; newTarget is what the strategy saves for then.
    RunObserver(const World& newWorld, double newSampleInterval, const std::optional<Purchase>& newTarget);

    /// After each frame: newTarget is what the strategy saves for, newMicroseconds the frame's wall time.
    void AfterFrame(const World& newWorld, const std::optional<Purchase>& newTarget, double newMicroseconds);
    /// Adds the last row (if the last sample is older than the last frame) and closes the frame cost.
    void Finish(const World& newWorld, const std::optional<Purchase>& newTarget);

    const RunRecord& Record() const { return record; }

private:
    void Sample(const World& newWorld, const std::optional<Purchase>& newTarget);
    void NoteMonster();

    RunRecord record;
    double sampleInterval;
    double nextSample = 0.0;
    int32_t lastLevel = 1;
    bool lastComplete = false;
    size_t lastGuns = 0;
    BigInteger lastMonsterHealth;  // full health of the last monster seen, kept while none stands
    double costStartSum = 0.0;
    std::vector<double> recentCosts;  // ring of the last frames' costs
    size_t recentNext = 0;
};

/// Damage and income per second of the owned guns now (real values, speed cap included).
BigInteger DamagePerSecond();
BigInteger IncomePerSecond();

/// The sample interval that keeps a run of newSeconds at about 10000 rows or fewer: 1, 5, 10, 30 or 60
/// seconds, or whole minutes for runs longer than a week.
double SampleIntervalFor(double newSeconds);

/// Writes the rows as CSV (header line, one row a line; amounts as decimal digits). Returns "" or the error.
std::string WriteTimelineCsv(const RunRecord& newRecord, const std::string& newPath);
