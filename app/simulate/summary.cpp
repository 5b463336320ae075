/*
 * Turns a run's record into the JSON summary and explains where the run got stuck. FindStalls cuts
 * the run into one span per level reached, keeps the unusually long ones and asks WhyStalled for a
 * sentence on each, drawn from the boss fails or from a sample in the middle of the span. Big
 * amounts are compared through their decimal exponents, so durations in those sentences are
 * estimates. SummaryJson gathers everything, and its keys come out in the order they are added.
 */
#include "app/simulate/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/common/state_json.h"
#include "app/simulate/numbers.h"
#include "core/algorithm.h"
#include "core/data.h"

using Json = nlohmann::ordered_json;

namespace {

// Used only in the wording of a stall's reason, so it has to agree with the time the game allows.
constexpr double kBossSeconds = 30.0;
// A stall lasts at least five times the median level time and at least 300 s: a median of 20 s
// leaves the limit at 300, one of 90 s raises it to 450.
constexpr double kStallFactor = 5.0;
constexpr double kStallMinimum = 300.0;

// The number is rounded to a tenth, 12.34 to 12.3, while the text is made from the unrounded
// value.
Json TimeJson(double newSeconds) {
    return Json{{"seconds", std::round(newSeconds * 10.0) / 10.0}, {"text", DurationText(newSeconds)}};
}

// Seconds that newAmount takes at newPerSecond, read from the decimal exponents (amounts of any size).
double SecondsFor(const BigInteger& newAmount, const BigInteger& newPerSecond) {
    // Below one per second counts as no rate at all, which also keeps a zero out of the logarithm.
    // SecondsText words the infinite result.
    if (newPerSecond < BigInteger(1)) return INFINITY;
    // 10^30 health against 10^27 damage per second gives 10^3, about 1000 s.
    return std::pow(10.0, Log10Of(newAmount) - Log10Of(newPerSecond));
}

std::string Short(const BigInteger& newAmount) {
    return Algorithm::AbbreviationOfNumber(newAmount);
}

// Infinity must not reach DurationText, whose cast to long long cannot hold it.
std::string SecondsText(double newSeconds) {
    return std::isfinite(newSeconds) ? DurationText(newSeconds) : std::string("forever (no damage)");
}

// The sample closest to a moment of the run.
const TimelineRow* RowAt(const RunRecord& newRecord, double newTime) {
    // Stays null when there are no rows. Of two equally close samples the earlier one wins, and
    // the pointer is into newRecord.
    const TimelineRow* best = nullptr;
    for (const TimelineRow& row : newRecord.rows) {
        if (best == nullptr || std::abs(row.time - newTime) < std::abs(best->time - newTime)) best = &row;
    }
    return best;
}

// Boss fails inside the span take precedence; without one, the reason is monster health against
// damage and, if known, the purchase being saved for.
std::string WhyStalled(const RunRecord& newRecord, const Stall& newStall) {
    const double until = newStall.from + newStall.seconds;
    const BossFail* last = nullptr;
    int fails = 0;
    for (const BossFail& each : newRecord.bossFails) {
        // The boss ahead, or the boss of the stalled level itself when its fails keep sending the player
        // back.
        const bool here = each.level == newStall.level + 1 || each.level == newStall.level;
        // For a stall at level 19 the boss of level 20 matches, and for one at level 20 its own
        // boss does. Both ends of the span count.
        if (here && each.time >= newStall.from && each.time <= until) {
            ++fails;
            last = &each;
        }
    }
    if (last != nullptr) {
        return "the boss of level " + std::to_string(last->level) + " was failed " + std::to_string(fails) +
               " times: at the last try it had " + Short(last->bossHealth) + " health against " +
               Short(last->damagePerSecond) + " damage per second, about " +
               SecondsText(SecondsFor(last->bossHealth, last->damagePerSecond)) + " of fire for the " +
               std::to_string(static_cast<int>(kBossSeconds)) + " s allowed, so level " +
               std::to_string(newStall.level) + " was played again until upgrades closed the gap";
    }
    // The middle of the span stands for all of it, since health and damage may change on the way.
    const TimelineRow* row = RowAt(newRecord, newStall.from + newStall.seconds / 2.0);
    if (row == nullptr) return "no samples";
    std::string why = "each monster took about " +
                      SecondsText(SecondsFor(row->monsterHealth, row->damagePerSecond)) + " (" +
                      Short(row->monsterHealth) + " health against " + Short(row->damagePerSecond) +
                      " damage per second)";
    // No name means no purchase was being saved for, so there is nothing to say about money.
    if (row->saving.empty()) return why;
    if (row->money < row->savingPrice) {
        why += "; saving for " + row->saving + " at " + Short(row->savingPrice) + " with " +
               Short(row->money) + " in hand and " + Short(row->incomePerSecond) + " per second from shots";
    } else {
        // Money is no limit then: each touch buys one level, and a level adds a share that shrinks with it.
        why += "; money is no limit (" + Short(row->money) + " in hand, " + row->saving + " costs " +
               Short(row->savingPrice) + "): one level a touch adds too little";
    }
    return why;
}

Json LevelTimes(const RunRecord& newRecord) {
    Json times = Json::object();
    for (int32_t goal : {10, 50, 100, 500}) {
        // Takes the first entry at or past the goal, not an exact match: if the list begins at
        // level 60, the goals 10 and 50 both get that entry's time.
        const auto found = std::find_if(newRecord.levels.begin(), newRecord.levels.end(),
                                        [&](const Reached& each) { return each.level >= goal; });
        times[std::to_string(goal)] =
            found == newRecord.levels.end() ? Json("not reached") : TimeJson(found->time);
    }
    return times;
}

Json GunTimes(const RunRecord& newRecord) {
    Json times = Json::object();
    const auto& table = Data::GunDatas();
    for (size_t i = 0; i < table.size(); ++i) {
        // In this list Reached::level holds a gun's table index, so the match must be exact.
        const auto found =
            std::find_if(newRecord.guns.begin(), newRecord.guns.end(),
                         [&](const Reached& each) { return each.level == static_cast<int32_t>(i); });
        times[table[i].name] = found == newRecord.guns.end() ? Json("not reached") : TimeJson(found->time);
    }
    return times;
}

Json BossBlocks(const RunRecord& newRecord) {
    // Boss level → wins and fails; a block of ten levels ends with its boss.
    std::map<int32_t, std::pair<int, int>> byBoss;
    // Indexing creates a pair of zeros on first sight, so a boss with fails alone still shows 0
    // wins. The map sorts the blocks by boss level.
    for (const Reached& win : newRecord.bossWins) ++byBoss[win.level].first;
    for (const BossFail& fail : newRecord.bossFails) ++byBoss[fail.level].second;
    Json blocks = Json::array();
    for (const auto& [boss, counts] : byBoss) {
        // Boss 20 gives the block 11-20.
        blocks.push_back(Json{{"levels", std::to_string(boss - 9) + "-" + std::to_string(boss)},
                              {"wins", counts.first},
                              {"fails", counts.second}});
    }
    return blocks;
}

}  // namespace

// Expects a finite time. From a minute up the smaller unit is cut, not rounded: 754.9 s reads 12
// min 34 s, and 5400 s reads 1 h 30 min.
std::string DurationText(double newSeconds) {
    char text[64];
    if (newSeconds < 60.0) {
        std::snprintf(text, sizeof text, "%.1f s", newSeconds);
    } else if (newSeconds < 3600.0) {
        const auto whole = static_cast<long long>(newSeconds);
        std::snprintf(text, sizeof text, "%lld min %lld s", whole / 60, whole % 60);
    } else {
        const auto minutes = static_cast<long long>(newSeconds / 60.0);
        std::snprintf(text, sizeof text, "%lld h %lld min", minutes / 60, minutes % 60);
    }
    return text;
}

std::vector<Stall> FindStalls(const RunRecord& newRecord, size_t newLimit) {
    std::vector<Stall> spans;
    const double end = newRecord.rows.empty() ? 0.0 : newRecord.rows.back().time;
    for (size_t i = 0; i < newRecord.levels.size(); ++i) {
        // The last level reached has no successor; its span runs to the last sample and is marked
        // open.
        const bool open = i + 1 == newRecord.levels.size();
        const double until = open ? end : newRecord.levels[i + 1].time;
        spans.push_back({newRecord.levels[i].level, newRecord.levels[i].time,
                         until - newRecord.levels[i].time, open, ""});
    }
    std::vector<double> closed;
    for (const Stall& each : spans) {
        // An open span is cut off by the end of the run, so its length would distort the median.
        // It can still be a stall itself.
        if (!each.open) closed.push_back(each.seconds);
    }
    double median = 0.0;
    if (!closed.empty()) {
        // Only the middle element has to be in place, so a full sort is not needed. With an even
        // count this is the upper middle: 10, 20, 30, 40 gives 30.
        std::nth_element(closed.begin(), closed.begin() + static_cast<long>(closed.size() / 2), closed.end());
        median = closed[closed.size() / 2];
    }
    // Without a closed span the median is 0 and the fixed minimum decides alone.
    const double threshold = std::max(kStallFactor * median, kStallMinimum);
    std::vector<Stall> stalls;
    for (Stall& each : spans) {
        if (each.seconds >= threshold) stalls.push_back(std::move(each));
    }
    // Longest first, before the cut, so that the limit drops the shortest. Equal lengths keep the
    // order in which the levels were reached.
    std::stable_sort(stalls.begin(), stalls.end(),
                     [](const Stall& a, const Stall& b) { return a.seconds > b.seconds; });
    if (stalls.size() > newLimit) stalls.resize(newLimit);
    // Filled in last because each reason scans the record, which would be wasted on dropped spans.
    for (Stall& each : stalls) each.why = WhyStalled(newRecord, each);
    return stalls;
}

Json SummaryJson(const Simulation& newSimulation) {
    const RunRecord& record = newSimulation.record;
    const SimulateOptions& options = newSimulation.options;
    Json summary{{"strategy", options.strategy},
                 {"seed", options.seed},
                 {"dt", FloatJson(options.dt)},
                 {"hours", options.hours},
                 {"frames", record.frames}};
    // Without samples the keys start and end are absent, and a reader has to allow for that.
    if (!record.rows.empty()) {
        const TimelineRow& first = record.rows.front();
        const TimelineRow& last = record.rows.back();
        // Money goes out as a decimal string, since it can outgrow what a JSON number holds
        // exactly.
        summary["start"] =
            Json{{"level", first.level}, {"guns", first.guns}, {"money", first.money.ToString()}};
        summary["end"] = Json{{"time", TimeJson(last.time)},
                              {"level", last.level},
                              {"guns", last.guns},
                              {"money", last.money.ToString()},
                              {"moneyText", Short(last.money)},
                              {"damagePerSecond", Short(last.damagePerSecond)},
                              {"incomePerSecond", Short(last.incomePerSecond)},
                              {"monsterHealth", Short(last.monsterHealth)},
                              {"monsterHealthDigits", last.monsterHealth.ToString().size()},
                              {"bossWins", last.bossWins},
                              {"bossFails", last.bossFails}};
    }
    summary["timeToLevel"] = LevelTimes(record);
    summary["timeToOwnGun"] = GunTimes(record);
    summary["bossesByBlock"] = BossBlocks(record);
    Json stalls = Json::array();
    for (const Stall& each : FindStalls(record)) {
        stalls.push_back(Json{{"level", each.level},
                              {"from", TimeJson(each.from)},
                              {"lasted", TimeJson(each.seconds)},
                              {"runEndedHere", each.open},
                              {"why", each.why}});
    }
    summary["stalls"] = stalls;
    // Wall time, so the one part of the summary that differs between two runs of the same seed.
    summary["frameCost"] =
        Json{{"startMicroseconds", std::round(record.frameMicrosecondsStart * 10.0) / 10.0},
             {"startLevel", record.levelAtStart},
             {"endMicroseconds", std::round(record.frameMicrosecondsEnd * 10.0) / 10.0},
             {"endLevel", record.levelAtEnd}};
    summary["notices"] = newSimulation.notices;
    return summary;
}
