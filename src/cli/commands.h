#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"
#include "estimate/estimate.h"

namespace velmora::cli {

// What velmora-cli prints, made from values so that the command line only
// reads its arguments and writes these.

// The exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kUnusableInput = 1;
inline constexpr int kBadUsage = 2;

// The measurements as text: the totals, then one line per contour and per
// layer, what is skipped and the notes.
std::string MeasureText(std::string_view file, const Drawing& drawing);
// The same as one JSON object.
std::string MeasureJson(std::string_view file, const Drawing& drawing);

// The estimate's messages, rows and total as one JSON object.
std::string EstimateJson(const Estimate& estimate);

// The pass plans, one a line with its number: "1  Rough cut only".
std::string PlansText();

// The index of the entry that a text names, ignoring case; for plans also
// its number from 1. None when it names no entry.
std::optional<int> FindEntry(const std::vector<std::string_view>& entries, std::string_view text,
                             bool by_number);

// A number of a command line argument, read whatever the locale: the whole
// text must be one finite decimal.
std::optional<double> ReadArgumentNumber(std::string_view text);

// The shortest decimal that reads back to the same double, as a length of
// cut text for Calculate.
std::string ShortestText(double number);

}  // namespace velmora::cli
