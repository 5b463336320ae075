#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/simulate/run.h"

/// A stretch of a run where the level stood still for much longer than usual.
struct Stall {
    int32_t level = 0;
    double from = 0.0;     // game seconds when the level was first reached
    double seconds = 0.0;  // until the next level was first reached (or the run ended)
    bool open = false;     // the run ended before the next level
    std::string why;
};

/// The stalls of a run: levels whose time is at least five times the median level time and at least five
/// minutes, the longest first (at most newLimit), each with the reason the record shows.
std::vector<Stall> FindStalls(const RunRecord& newRecord, size_t newLimit = 8);

/// summary.json: times to levels 10, 50, 100 and 500 ("not reached"), time to own each gun, boss wins and
/// fails per block of ten levels, the stalls, and the frame cost at the start and the end.
nlohmann::ordered_json SummaryJson(const Simulation& newSimulation);

/// "1 h 23 min", "4 min 5 s", "12.5 s".
std::string DurationText(double newSeconds);
