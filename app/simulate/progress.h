#pragma once

#include <ostream>
#include <string>

/// The line "[#####.....]  3.2 / 24.0 h  level 57" on a terminal stream, redrawn in place ("\r") each time
/// another thousandth of the run is done.
class ProgressBar {
public:
    ProgressBar(std::ostream& newOut, double newTotalSeconds);

    /// Game time done so far and the current level.
    void Update(double newSeconds, int newLevel);
    /// Draws the full bar and ends the line.
    void Finish(double newSeconds, int newLevel);

    /// The line for a moment of the run (without "\r"), newWidth cells wide.
    static std::string Line(double newSeconds, double newTotalSeconds, int newLevel, int newWidth = 30);

private:
    std::ostream& out;
    double totalSeconds;
    long long drawnStep = -1;
};
