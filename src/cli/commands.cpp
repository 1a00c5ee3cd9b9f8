#include "cli/commands.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include <nlohmann/json.hpp>

#include "drawing/measurements_text.h"
#include "estimate/estimate_text.h"
#include "estimate/pass_plan.h"
#include "estimate/result_area.h"

namespace velmora::cli {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string MeasureText(std::string_view file, const Drawing& drawing) {
    return MeasurementsText(file, drawing);
}

std::string MeasureJson(std::string_view file, const Drawing& drawing) {
    using nlohmann::json;
    json contours = json::array();
    for (const Contour& c : drawing.contours) {
        contours.push_back({{"closed", c.closed},
                            {"length_in", c.length_in},
                            {"pieces", c.pieces},
                            {"layers", c.layers},
                            {"start_in", {c.start_in.x, c.start_in.y}}});
    }
    json layers = json::array();
    for (const LayerTotal& layer : drawing.layers) {
        layers.push_back({{"name", layer.name},
                          {"counted", layer.counted},
                          {"length_in", layer.length_in},
                          {"contours", layer.contours}});
    }
    json skipped = json::object();
    for (const auto& [kind, count] : drawing.skipped) {
        skipped[kind] = count;
    }
    const json object = {
        {"file", std::string(file)},
        {"units", std::string(UnitsName(drawing.units))},
        {"length_in", drawing.length_in},
        {"length_mm", drawing.length_in * 25.4},
        {"starts", drawing.starts},
        {"size_in", {drawing.size_in.x, drawing.size_in.y}},
        {"contours", contours},
        {"layers", layers},
        {"skipped", skipped},
        {"duplicates", drawing.duplicates},
        {"gaps_closed", drawing.gaps_closed},
        {"notes", drawing.notes},
    };
    return object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string EstimateJson(const Estimate& estimate) {
    using nlohmann::json;
    json rows = json::array();
    if (estimate.ResultsShown()) {
        for (std::size_t row = 0; row < estimate.rows.size(); ++row) {
            const auto& shown = estimate.rows[row];
            if (!shown) {
                continue;
            }
            const std::optional<RowBand> band = RowBandOf(estimate, row);
            rows.push_back({{"cut", std::string(kRowLabels[row])},
                            {"pass", std::string(PassKindName(shown->kind))},
                            {"band", band ? json(band->band) : json(nullptr)},
                            {"speed_in_per_h", shown->pass.speed},
                            {"hours", shown->pass.result.hours},
                            {"minutes", shown->pass.result.minutes}});
        }
    }
    json total = nullptr;
    if (estimate.ResultsShown()) {
        total = {{"hours", estimate.total.time.hours}, {"minutes", estimate.total.time.minutes}};
    }
    const json object = {{"messages", estimate.messages}, {"rows", rows}, {"total", total}};
    return object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string PlansText() {
    std::string text;
    int number = 1;
    for (const PassPlan& plan : PassPlans()) {
        text += std::to_string(number++) + "  " + std::string(plan.entry) + "\n";
    }
    return text;
}

std::optional<int> FindEntry(const std::vector<std::string_view>& entries, std::string_view text,
                             bool by_number) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (SameIgnoringCase(entries[i], text)) {
            return static_cast<int>(i);
        }
    }
    if (by_number) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc{} && end == text.data() + text.size() && number >= 1 &&
            number <= static_cast<int>(entries.size())) {
            return number - 1;
        }
    }
    return std::nullopt;
}

std::optional<double> ReadArgumentNumber(std::string_view text) {
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::string ShortestText(double number) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

}  // namespace velmora::cli
