#include "cli/commands.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include <nlohmann/json.hpp>

#include "estimate/estimate_text.h"
#include "estimate/pass_plan.h"
#include "estimate/result_area.h"

namespace velmora::cli {
namespace {

std::string Fixed(double number, int decimals) {
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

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

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

std::string UnitsLine(const Drawing& drawing) {
    std::string line(UnitsName(drawing.units));
    if (drawing.units == Units::Unknown) {
        return line;
    }
    return line + (drawing.units_given ? " (as given)" : " (as the file says)");
}

}  // namespace

std::string MeasureText(std::string_view file, const Drawing& drawing) {
    std::string text;
    text += "File:           " + std::string(file) + "\n";
    text += "Units:          " + UnitsLine(drawing) + "\n";
    text += "Length of cut:  " + Fixed(drawing.length_in, 4) + " in (" +
            Fixed(drawing.length_in * 25.4, 3) + " mm)\n";
    text += "Starts:         " + std::to_string(drawing.starts) + " (" +
            std::to_string(drawing.closed_starts) + " closed, " +
            std::to_string(drawing.starts - drawing.closed_starts) + " open)\n";
    text += "Size:           " + Fixed(drawing.size_in.x, 4) + " x " + Fixed(drawing.size_in.y, 4) +
            " in (" + Fixed(drawing.size_in.x * 25.4, 3) + " x " +
            Fixed(drawing.size_in.y * 25.4, 3) + " mm)\n";
    text += "\nContours:\n";
    for (std::size_t i = 0; i < drawing.contours.size(); ++i) {
        const Contour& c = drawing.contours[i];
        text += "  " + std::to_string(i + 1) + "  " + (c.closed ? "closed" : "open  ") + "  " +
                Fixed(c.length_in, 4) + " in  " + std::to_string(c.pieces) +
                (c.pieces == 1 ? " piece" : " pieces") + "  start (" + Fixed(c.start_in.x, 4) +
                ", " + Fixed(c.start_in.y, 4) + ") in  layers " + Joined(c.layers) + "\n";
    }
    text += "\nLayers:\n";
    for (const LayerTotal& layer : drawing.layers) {
        text += "  " + layer.name + "  " + (layer.counted ? "counted" : "not counted") + "  " +
                Fixed(layer.length_in, 4) + " in  " + std::to_string(layer.contours) +
                (layer.contours == 1 ? " contour" : " contours") + "\n";
    }
    if (!drawing.skipped.empty()) {
        text += "\nNot cut:\n";
        for (const auto& [kind, count] : drawing.skipped) {
            text += "  " + kind + "  " + std::to_string(count) + "\n";
        }
    }
    if (!drawing.notes.empty()) {
        text += "\nNotes:\n";
        for (const std::string& note : drawing.notes) {
            text += "  " + note + "\n";
        }
    }
    return text;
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
