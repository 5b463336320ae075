#pragma once

#include <string>

/// A float in general format with up to seven significant digits ("1.25", "17.5", "30"), always with "." as
/// the decimal point whatever the locale.
std::string FloatText(float newValue);
