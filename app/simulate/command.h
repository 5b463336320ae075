#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/simulate/run.h"

/// The flag values of `ringfire simulate` as typed.
struct SimulateFlags {
    std::string dataDir;
    std::string hours;
    std::string dt;
    std::string seed;
    std::string strategy;
    std::string outDir;
};

/// Checks and converts the flags; on a bad value returns nothing and sets `newError` to a message naming the
/// flag, the value and what it takes. Empty strings keep the defaults.
std::optional<SimulateOptions> ParseSimulateFlags(const SimulateFlags& newFlags, std::string& newError);

/// `ringfire simulate`: runs the simulation and writes timeline.csv, report.svg and summary.json into
/// options.outDir (made if missing; checked before the run). Returns 0, or 1 when the folder or a file cannot
/// be written; messages and the progress bar (when newProgress) go to `newErr`.
int RunSimulate(const SimulateOptions& newOptions, std::ostream& newErr, bool newProgress = true);
