/*
 * Draws a text progress bar that overwrites its own line: Update redraws only when progress
 * reaches another thousandth, while Finish draws unconditionally and ends the line.
 */
#include "app/simulate/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

ProgressBar::ProgressBar(std::ostream& newOut, double newTotalSeconds)
    : out(newOut), totalSeconds(newTotalSeconds) {}

void ProgressBar::Update(double newSeconds, int newLevel) {
    const double done = totalSeconds > 0.0 ? newSeconds / totalSeconds : 1.0;
    // Clamped first, so the step stays within 0 to 1000: 1800 of 7200 seconds gives 250.
    const auto step = static_cast<long long>(std::floor(std::clamp(done, 0.0, 1.0) * 1000.0));
    if (step == drawnStep) return;
    drawnStep = step;
    out << '\r' << Line(newSeconds, totalSeconds, newLevel) << std::flush;
}

void ProgressBar::Finish(double newSeconds, int newLevel) {
    out << '\r' << Line(newSeconds, totalSeconds, newLevel) << '\n' << std::flush;
}

std::string ProgressBar::Line(double newSeconds, double newTotalSeconds, int newLevel, int newWidth) {
    const double done = newTotalSeconds > 0.0 ? std::clamp(newSeconds / newTotalSeconds, 0.0, 1.0) : 1.0;
    // Rounded down, so the bar is full only at the end: 0.49 of a width of 20 gives 9 marks and 11
    // dots.
    const int filled = static_cast<int>(std::floor(done * newWidth));
    std::string line = "[" + std::string(static_cast<size_t>(filled), '#') +
                       std::string(static_cast<size_t>(newWidth - filled), '.') + "]";
    char text[96];
    std::snprintf(text, sizeof text, " %6.2f / %.2f h  level %d", newSeconds / 3600.0,
                  newTotalSeconds / 3600.0, newLevel);
    return line + text;
}
