/*
 * Builds the drawing as one string that each helper appends to, so later elements are painted over
 * earlier ones. Each chart works out its data range, fixes a Panel from it and hands that same
 * Panel to the drawing helpers, which keeps grid, curves and marks on one scale. The log charts
 * put exponents of ten into the Panel and turn them back into amounts only in the tick text.
 * ReportSvg opens the root element, stacks the panels below the heading and closes the element;
 * the run itself is only read.
 */
#include "app/simulate/report_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/simulate/numbers.h"

namespace {

// Sizes are SVG user units. The plot rectangle inside a panel is 960 - 80 - 30 = 850 wide and 300
// - 60 - 50 = 190 high.
constexpr double kWidth = 960.0;
constexpr double kPanelHeight = 300.0;
constexpr double kLeft = 80.0;
constexpr double kRight = 30.0;
constexpr double kTop = 60.0;     // room for the title and the legend
constexpr double kBottom = 50.0;  // room for the ticks and the axis label
constexpr size_t kMaxPoints = 1500;

// One decimal is a tenth of a user unit. The decimal sign must be a point, as in the C numeric
// locale, because a comma separates x from y in the polyline.
std::string Number(double newValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", newValue);
    return text;
}

// Quotes pass unchanged, so the result fits text between tags, where the callers put it, but not
// an attribute value.
std::string Escaped(const std::string& newText) {
    std::string out;
    for (char each : newText) {
        if (each == '&')
            out += "&amp;";
        else if (each == '<')
            out += "&lt;";
        else if (each == '>')
            out += "&gt;";
        else
            out += each;
    }
    return out;
}

// A tick step of 1, 2 or 5 times a power of ten giving about newCount ticks over newSpan.
double NiceStep(double newSpan, int newCount) {
    // The negated test catches NaN as well as zero and negative spans. The tick loops divide by
    // the step and advance by it, so it must be positive.
    if (!(newSpan > 0.0)) return 1.0;
    const double rough = newSpan / newCount;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // A span of 24 with 8 ticks gives rough 3 and power 1; 1 and 2 are too small, so the step is
    // 5.
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    // Reached when rough lies above five powers: 0.7 has power 0.1, and the step becomes 1.
    return 10.0 * power;
}

std::string TickText(double newValue) {
    char text[32];
    // Ticks come from repeated addition and may drift off a whole number by a rounding error, so
    // near-whole values print as whole. That also writes 1000000 in full, where %g would give
    // 1e+06.
    if (std::abs(newValue - std::round(newValue)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", newValue);
    else
        std::snprintf(text, sizeof text, "%g", newValue);
    return text;
}

// One chart: data space [x0, x1] × [y0, y1] drawn into its panel at newTop.
struct Panel {
    // Upper edge of the whole panel, title included; the plot rectangle starts kTop below it.
    double top;
    double x0, x1, y0, y1;

    // On an axis from 0 to 24, x = 12 lands at 80 + 0.5 * 850 = 505. An empty range divides by 1
    // to stay finite.
    double X(double newX) const {
        return kLeft + (newX - x0) / (x1 - x0 > 0 ? x1 - x0 : 1.0) * (kWidth - kLeft - kRight);
    }
    // SVG y grows downwards, so the height is subtracted: with top 40, y0 lands at 290 and y1 at
    // 100. Nothing is clamped; a value outside the range is drawn outside the plot.
    double Y(double newY) const {
        const double height = kPanelHeight - kTop - kBottom;
        return top + kTop + height - (newY - y0) / (y1 - y0 > 0 ? y1 - y0 : 1.0) * height;
    }
    double Bottom() const { return top + kPanelHeight - kBottom; }
};

// Must run before the curves of its panel, since the filled background rectangle would cover them.
// newYTick turns an axis value into text, which lets a log panel show amounts for its exponents.
void Frame(std::string& newSvg, const Panel& newPanel, const std::string& newTitle,
           const std::string& newXLabel, const std::string& newYLabel,
           const std::function<std::string(double)>& newYTick) {
    const double plotTop = newPanel.top + kTop;
    newSvg += "<text x=\"" + Number(kLeft) + "\" y=\"" + Number(newPanel.top + 24) +
              "\" font-size=\"17\" font-weight=\"bold\">" + Escaped(newTitle) + "</text>\n";
    newSvg += "<rect x=\"" + Number(kLeft) + "\" y=\"" + Number(plotTop) + "\" width=\"" +
              Number(kWidth - kLeft - kRight) + "\" height=\"" + Number(kPanelHeight - kTop - kBottom) +
              "\" fill=\"#fafafa\" stroke=\"#444\"/>\n";
    const double xStep = NiceStep(newPanel.x1 - newPanel.x0, 8);
    // Starts at the first multiple of the step inside the range: from 3 with step 5, at 5. The
    // small tolerance keeps a last tick that rounding pushed just past the end.
    for (double x = std::ceil(newPanel.x0 / xStep) * xStep; x <= newPanel.x1 + 1e-9; x += xStep) {
        const double px = newPanel.X(x);
        newSvg += "<line x1=\"" + Number(px) + "\" y1=\"" + Number(plotTop) + "\" x2=\"" + Number(px) +
                  "\" y2=\"" + Number(newPanel.Bottom()) + "\" stroke=\"#ddd\"/>\n";
        newSvg += "<text x=\"" + Number(px) + "\" y=\"" + Number(newPanel.Bottom() + 16) +
                  "\" font-size=\"12\" text-anchor=\"middle\">" + TickText(x) + "</text>\n";
    }
    const double yStep = NiceStep(newPanel.y1 - newPanel.y0, 5);
    for (double y = std::ceil(newPanel.y0 / yStep) * yStep; y <= newPanel.y1 + 1e-9; y += yStep) {
        const double py = newPanel.Y(y);
        newSvg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(py) + "\" x2=\"" +
                  Number(kWidth - kRight) + "\" y2=\"" + Number(py) + "\" stroke=\"#ddd\"/>\n";
        newSvg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(py + 4) +
                  "\" font-size=\"12\" text-anchor=\"end\">" + Escaped(newYTick(y)) + "</text>\n";
    }
    newSvg += "<text x=\"" + Number((kLeft + kWidth - kRight) / 2) + "\" y=\"" +
              Number(newPanel.Bottom() + 36) + "\" font-size=\"13\" text-anchor=\"middle\">" +
              Escaped(newXLabel) + "</text>\n";
    const double midY = (plotTop + newPanel.Bottom()) / 2;
    // The rotation centre is the text's own anchor, so the label turns in place.
    newSvg += "<text x=\"18\" y=\"" + Number(midY) +
              "\" font-size=\"13\" text-anchor=\"middle\" transform=\"rotate(-90 18 " + Number(midY) +
              ")\">" + Escaped(newYLabel) + "</text>\n";
}

// Points are joined in the order given, so they must come sorted by x.
void Line(std::string& newSvg, const Panel& newPanel, const std::vector<std::pair<double, double>>& newPoints,
          const std::string& newColour) {
    if (newPoints.empty()) return;
    newSvg += "<polyline fill=\"none\" stroke=\"" + newColour + "\" stroke-width=\"2\" points=\"";
    for (const auto& [x, y] : newPoints) newSvg += Number(newPanel.X(x)) + "," + Number(newPanel.Y(y)) + " ";
    newSvg += "\"/>\n";
}

// newX is the left edge of the colour box in SVG units, not a data value.
void Legend(std::string& newSvg, const Panel& newPanel, double newX, const std::string& newText,
            const std::string& newColour) {
    const double y = newPanel.top + 44;
    newSvg += "<rect x=\"" + Number(newX) + "\" y=\"" + Number(y - 10) +
              "\" width=\"14\" height=\"10\" fill=\"" + newColour + "\"/>\n";
    newSvg += "<text x=\"" + Number(newX + 20) + "\" y=\"" + Number(y) + "\" font-size=\"13\">" +
              Escaped(newText) + "</text>\n";
}

// Every k-th row so that a chart has at most kMaxPoints points; the last row always.
std::vector<size_t> Thinned(size_t newCount) {
    std::vector<size_t> kept;
    // Division rounded up: 1500 rows give step 1, 1501 give step 2, and 4000 give step 3 with 1334
    // points.
    const size_t step = std::max<size_t>(1, (newCount + kMaxPoints - 1) / kMaxPoints);
    for (size_t i = 0; i < newCount; i += step) kept.push_back(i);
    // The count test comes first because back() needs a non-empty vector.
    if (newCount > 0 && kept.back() != newCount - 1) kept.push_back(newCount - 1);
    return kept;
}

// Short axes have steps below one, so texts such as 1e0.5 occur.
std::string PowerOfTen(double newExponent) {
    return "1e" + TickText(newExponent);
}

void LevelChart(std::string& newSvg, const RunRecord& newRecord, double newTop, double newHours) {
    // The range is taken from all rows, not the thinned ones, and starts from the starting level
    // so that it exists without any rows.
    int32_t lowest = newRecord.levelAtStart, highest = newRecord.levelAtStart;
    for (const TimelineRow& row : newRecord.rows) {
        lowest = std::min(lowest, row.level);
        highest = std::max(highest, row.level);
    }
    // One level of room on both sides, but not below 0: a run that stays at level 1 gets an axis
    // from 0 to 2.
    const Panel panel{newTop, 0.0, newHours, static_cast<double>(std::max(lowest - 1, 0)),
                      static_cast<double>(highest + 1)};
    Frame(newSvg, panel, "Level over time", "game time (hours)", "level", TickText);
    std::vector<std::pair<double, double>> points;
    for (size_t i : Thinned(newRecord.rows.size()))
        points.emplace_back(newRecord.rows[i].time / 3600.0, newRecord.rows[i].level);
    Line(newSvg, panel, points, "#1f6fb4");
    // Fails are not thinned, and being drawn after the line they stay visible on it.
    for (const BossFail& fail : newRecord.bossFails) {
        newSvg += "<circle cx=\"" + Number(panel.X(fail.time / 3600.0)) + "\" cy=\"" +
                  Number(panel.Y(fail.level)) + "\" r=\"3\" fill=\"#d62728\"/>\n";
    }
    Legend(newSvg, panel, kLeft, "level", "#1f6fb4");
    Legend(newSvg, panel, kLeft + 90, "boss failed (" + std::to_string(newRecord.bossFails.size()) + ")",
           "#d62728");
}

// Both curves share one axis of exponents, where 0 stands for an amount of 1. Zero health has no
// logarithm and adds no point, so the line runs straight between its neighbours.
void AmountChart(std::string& newSvg, const RunRecord& newRecord, double newTop, double newHours) {
    std::vector<std::pair<double, double>> money, health;
    double highest = 1.0;
    for (size_t i : Thinned(newRecord.rows.size())) {
        const TimelineRow& row = newRecord.rows[i];
        money.emplace_back(row.time / 3600.0, Log10Of(row.money));
        if (row.monsterHealth > BigInteger(0))
            health.emplace_back(row.time / 3600.0, Log10Of(row.monsterHealth));
        highest = std::max({highest, money.back().second, health.empty() ? 0.0 : health.back().second});
    }
    // Leaves at least half a power of ten above the highest point: 3.2 gives 4, and 3.7 gives 5.
    const Panel panel{newTop, 0.0, newHours, 0.0, std::ceil(highest + 0.5)};
    Frame(newSvg, panel, "Money and monster health (log scale)", "game time (hours)", "amount", PowerOfTen);
    Line(newSvg, panel, money, "#2ca02c");
    Line(newSvg, panel, health, "#9467bd");
    Legend(newSvg, panel, kLeft, "money", "#2ca02c");
    Legend(newSvg, panel, kLeft + 90, "monster full health", "#9467bd");
}

void LevelTimeChart(std::string& newSvg, const RunRecord& newRecord, double newTop) {
    // Seconds from first reaching each level to first reaching the next.
    std::vector<std::pair<int32_t, double>> spans;
    // Written as i + 1 < size because size() - 1 would wrap on an empty list. The last level has
    // no successor, hence no bar.
    for (size_t i = 0; i + 1 < newRecord.levels.size(); ++i)
        spans.emplace_back(newRecord.levels[i].level,
                           newRecord.levels[i + 1].time - newRecord.levels[i].time);
    double longest = 1.0;
    for (const auto& each : spans) longest = std::max(longest, each.second);
    const double first = spans.empty() ? 0.0 : spans.front().first;
    // One past the last level, so that its bar has a full slot inside the plot.
    const double last = spans.empty() ? 1.0 : spans.back().first + 1.0;
    // The axis starts at 10^-1, a tenth of a second. A longest time of 300 s gives log 2.48, plus
    // 0.2, rounded up to 3, so it ends at 1000 s.
    const Panel panel{newTop, first, last, -1.0, std::ceil(std::log10(longest) + 0.2)};
    Frame(newSvg, panel, "Time spent on each level (log scale)", "level", "seconds",
          [](double newExponent) { return TickText(std::pow(10.0, newExponent)); });
    // One level's slot less a gap of one unit: 50 levels give 17 - 1 = 16. Above 425 levels the
    // minimum of 1 takes over and keeps bars visible.
    const double width = std::max(1.0, panel.X(first + 1) - panel.X(first) - 1.0);
    for (const auto& [level, seconds] : spans) {
        // Raising short times to 0.1 s avoids the logarithm of zero and puts the bar's top on the
        // axis, so its height cannot be negative.
        const double y = panel.Y(std::log10(std::max(seconds, 0.1)));
        const std::string colour = level % 10 == 0 ? "#d62728" : "#ff7f0e";
        newSvg += "<rect x=\"" + Number(panel.X(level)) + "\" y=\"" + Number(y) + "\" width=\"" +
                  Number(width) + "\" height=\"" + Number(panel.Bottom() - y) + "\" fill=\"" + colour +
                  "\"/>\n";
    }
    Legend(newSvg, panel, kLeft, "level", "#ff7f0e");
    Legend(newSvg, panel, kLeft + 90, "boss level (its fails included)", "#d62728");
}

}  // namespace

std::string ReportSvg(const Simulation& newSimulation) {
    const RunRecord& record = newSimulation.record;
    // The time axis ends at the last sample, not at the requested hours. The minimum keeps the
    // range above zero for a run without rows.
    const double hours = std::max(record.rows.empty() ? 0.0 : record.rows.back().time / 3600.0, 1e-3);
    const double height = 3 * kPanelHeight + 40;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) + "\" height=\"" +
                      Number(height) + "\" viewBox=\"0 0 " + Number(kWidth) + " " + Number(height) +
                      "\" font-family=\"DejaVu Sans, sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    char heading[160];
    // A text longer than the buffer is cut, still terminated. It is escaped afterwards, so the cut
    // cannot split an entity.
    std::snprintf(heading, sizeof heading, "Ringfire balance: strategy %s, seed %u, frame %.4g s, %.4g h",
                  newSimulation.options.strategy.c_str(), newSimulation.options.seed,
                  static_cast<double>(newSimulation.options.dt), newSimulation.options.hours);
    svg += "<text x=\"" + Number(kWidth / 2) + "\" y=\"26\" font-size=\"19\" text-anchor=\"middle\">" +
           Escaped(heading) + "</text>\n";
    LevelChart(svg, record, 40, hours);
    AmountChart(svg, record, 40 + kPanelHeight, hours);
    LevelTimeChart(svg, record, 40 + 2 * kPanelHeight);
    svg += "</svg>\n";
    return svg;
}
