#pragma once

#include <string>

#include "app/simulate/run.h"

/// report.svg of a run, three charts one above the other: the level over time (boss fails marked), money and
/// monster health on a log scale over time, and the time spent on each level (log scale). Axes labelled.
std::string ReportSvg(const Simulation& newSimulation);
