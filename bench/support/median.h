#pragma once

#include <algorithm>
#include <vector>

/// The middle value of newValues (the upper one of an even count); newValues must not be empty.
inline double Median(std::vector<double> newValues) {
    std::sort(newValues.begin(), newValues.end());
    return newValues[newValues.size() / 2];
}
