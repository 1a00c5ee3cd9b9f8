/*
 * Turns a shown estimate into text: a tooltip working for each row, the addition behind the
 * totals, the input lines, and a plain summary laid out in columns. Each public function first
 * checks ResultsShown and returns an empty value while it is false. Typed lengths pass through
 * TypedText and InchesText, which use IsConverted to choose between the shortest form and a form
 * cut to six decimals. RowWorkingText reuses RowBandOf for its band line, and EstimateText reuses
 * EstimateInputLines for its header.
 */
#include "estimate/estimate_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/exact_quotient.h"
#include "engine/result_forms.h"
#include "engine/speed_table.h"
#include "engine/text_forms.h"
#include "estimate/result_area.h"

namespace velmora {
namespace {

// A double in "." notation whatever the locale: the shortest text that reads
// back as the same number, or with a fixed number of decimals.
// Written without an exponent ("1000000", not "1e+06") unless the number is
// so small that its digits would run on.
std::string DecimalText(double value) {
    // The largest double in fixed notation has 309 digits before the point, so 400 chars hold any
    // value in either form.
    char buffer[400];
    // Zero is excluded so it takes the fixed branch and prints "0". Values below 1e-4 use the
    // plain shortest form, which may choose an exponent.
    const bool tiny = value != 0 && std::fabs(value) < 1e-4;
    const auto converted =
        tiny ? std::to_chars(std::begin(buffer), std::end(buffer), value)
             : std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed);
    return std::string(buffer, converted.ptr);
}

// A whole number of hundredths or thousandths with its decimals: 5997 with
// 2 decimals is "59.97".
std::string ScaledText(std::int64_t scaled, int decimals) {
    std::string digits = NumberText(scaled);
    const auto places = static_cast<std::size_t>(decimals);
    // Pads with zeros so at least one digit stays before the point: 5 with 2 decimals becomes
    // "005", then "0.05".
    if (digits.size() <= places) {
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - places, 1, '.');
    return digits;
}

// Inches converted from another unit or a fraction, cut to six decimals
// without trailing zeros: 177.8 mm is 7.000000000000001 in as a double,
// shown as 7, and 1/3 in as 0.333333.
std::string CutInchesText(double inches) {
    std::string text = DecimalText(inches);
    // Text with an exponent is returned whole, because cutting after the point would cut the
    // mantissa instead of the decimals.
    if (text.find_first_of("eE") != std::string::npos) {
        return text;
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        // point + 7 keeps the point and six decimals. "7.000000000000001" becomes "7.000000", then
        // "7." once the zeros are stripped, then "7".
        text.resize(std::min(text.size(), point + 7));
        // A point is always present here, so find_last_not_of never returns npos.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

// Whether the inches of a typed number were worked out from what was typed
// rather than typed as they are.
bool IsConverted(const TypedNumber& typed) {
    return typed.unit != LengthUnit::Inches || typed.fraction;
}

// The inches of a typed number as the working shows them.
std::string InchesText(const TypedNumber& typed) {
    // Inches typed as inches are shown in their shortest form with nothing cut.
    return IsConverted(typed) ? CutInchesText(typed.Inches()) : DecimalText(typed.Inches());
}

// A typed number as read: "0.9 in", "7.5 in" for "7 1/2", or
// "177.8 mm = 7 in" and "19.05 cm = 7.5 in" for other units.
std::string TypedText(const TypedNumber& typed) {
    switch (typed.unit) {
        case LengthUnit::Millimetres:
            return DecimalText(typed.number) + " mm = " + InchesText(typed) + " in";
        case LengthUnit::Centimetres:
            return DecimalText(typed.number) + " cm = " + InchesText(typed) + " in";
        case LengthUnit::Inches:
            break;
    }
    // The inches case and any value not listed fall through to inches only.
    return InchesText(typed) + " in";
}

std::string HoursAndMinutes(const PassResult& result) {
    return NumberText(result.hours) + " h " + NumberText(result.minutes) + " min";
}

std::string SelectionText(const Selection& selection) {
    // The name tables are indexed by the enum's value.
    return std::string(kWireNames[static_cast<std::size_t>(selection.wire)]) + " wire, " +
           std::string(kMaterialNames[static_cast<std::size_t>(selection.material)]);
}

}  // namespace

std::string_view PassKindName(PassKind kind) {
    switch (kind) {
        case PassKind::Rough:
            return "Rough cut";
        case PassKind::SpeedSkim:
            return "Speed skim";
        case PassKind::AccuracySkim:
            return "Accuracy skim";
        case PassKind::FinishSkim:
            return "Finish skim";
        case PassKind::FinalSkim:
            // FinalSkim and any value not listed both give "Final skim".
            break;
    }
    return "Final skim";
}

std::optional<RowBand> RowBandOf(const Estimate& estimate, std::size_t row) {
    // A null row, a row past the end, or a pass with no band all give none.
    if (!estimate.ResultsShown() || row >= estimate.rows.size() || !estimate.rows[row] ||
        !estimate.rows[row]->pass.band) {
        return std::nullopt;
    }
    const EstimateRow& working = *estimate.rows[row];
    // Selects the speed table for the row's pass kind and for the slot that FindTableSlot finds
    // for the selection.
    const SpeedTable& table = TablesOf(working.kind).For(*FindTableSlot(estimate.selection).slot);
    const std::size_t band = *working.pass.band;
    // Band 0 gets no "over" because its range starts at the table's lowest thickness, which it
    // includes.
    return RowBand{(band == 0 ? "" : "over ") + DecimalText(BandLowerBound(table, band)) + " to " +
                       DecimalText(table.bands[band].upper_bound) + " in",
                   DecimalText(working.pass.speed) + " in/h"};
}

std::string RowWorkingText(const Estimate& estimate, std::size_t row) {
    if (!estimate.ResultsShown() || row >= estimate.rows.size() || !estimate.rows[row]) {
        return {};
    }
    const EstimateRow& working = *estimate.rows[row];
    const PassOutcome& outcome = working.pass;
    std::string text =
        std::string(PassKindName(working.kind)) + ", " + SelectionText(estimate.selection) + "\n";
    // A pass without a band does not apply to the material, but its result is still shown.
    if (!outcome.band) {
        return text + "Does not apply to this material: " + HoursAndMinutes(outcome.result);
    }
    if (IsConverted(estimate.thickness)) {
        text += "Thickness " + TypedText(estimate.thickness) + "\n";
    }
    // This cannot be none: the same checks passed above, and the band is present.
    const RowBand band = *RowBandOf(estimate, row);
    text += "Band " + band.band + ": " + band.speed + "\n";
    // Every figure is cut, never rounded up, so none says more time than the
    // whole minutes shown.
    const double length = estimate.length.Inches();
    if (IsConverted(estimate.length)) {
        text += "Length " + TypedText(estimate.length) + "\n";
    }
    // Scale 1000 gives floored thousandths of an hour, and scale 6000 gives floored hundredths of
    // a minute. For example, 10 in at 4 in/h gives "2.500 h = 150.00 min".
    text += InchesText(estimate.length) + " in / " + DecimalText(outcome.speed) +
            " in/h = " + ScaledText(FloorOfScaledQuotient(length, outcome.speed, 1000), 3) +
            " h = " + ScaledText(FloorOfScaledQuotient(length, outcome.speed, 6000), 2) +
            " min = " + HoursAndMinutes(outcome.result);
    return text;
}

std::string TotalsWorkingText(const Estimate& estimate) {
    if (!estimate.ResultsShown()) {
        return {};
    }
    std::string minutes;
    std::string hours;
    for (const auto& row : estimate.rows) {
        if (row) {
            // The separator goes in only after the first term, so the sum reads "40 + 35".
            minutes += (minutes.empty() ? "" : " + ") + NumberText(row->pass.result.minutes);
            hours += (hours.empty() ? "" : " + ") + NumberText(row->pass.result.hours);
        }
    }
    const Total& total = estimate.total;
    std::string text = "Minutes: " + minutes + " = " + NumberText(total.minute_sum) + " min";
    // The carried hours appear only when positive. They extend the minutes line and are added as
    // one more term to the hours sum.
    if (total.Carried() > 0) {
        text +=
            " = " + NumberText(total.Carried()) + " h " + NumberText(total.time.minutes) + " min";
        hours += " + " + NumberText(total.Carried()) + " carried";
    }
    text += "\nHours: " + hours + " = " + NumberText(total.time.hours) + " h";
    return text;
}

std::array<InputLine, 6> EstimateInputLines(const Estimate& estimate) {
    // The names are always filled in. The values stay empty unless results are shown.
    std::array<InputLine, 6> lines{{{"Wire", {}},
                                    {"Diameter", {}},
                                    {"Material", {}},
                                    {"Plan", {}},
                                    {"Thickness", {}},
                                    {"Length", {}}}};
    if (!estimate.ResultsShown()) {
        return lines;
    }
    lines[0].value = kWireNames[static_cast<std::size_t>(estimate.selection.wire)];
    lines[1].value = kWireDiameter;
    lines[2].value = kMaterialNames[static_cast<std::size_t>(estimate.selection.material)];
    lines[3].value = estimate.plan->entry;
    lines[4].value = TypedText(estimate.thickness);
    lines[5].value = TypedText(estimate.length);
    // The drawing is named only when the inputs hold one.
    if (!estimate.inputs.drawing.empty()) {
        lines[5].value += ", measured from " + estimate.inputs.drawing;
    }
    return lines;
}

std::optional<std::string> EstimateText(const Estimate& estimate) {
    if (!estimate.ResultsShown()) {
        return std::nullopt;
    }
    std::string text;
    for (const InputLine& input : EstimateInputLines(estimate)) {
        // The name and its colon are padded to 11 columns so the values line up.
        text += PaddedRight(std::string(input.name) + ":", 11) + input.value + "\n";
    }

    const PassResult& total = estimate.total.time;
    // The hours column is at least 5 wide for its "Hours" header, and wider when the total's hour
    // count has more digits.
    const std::size_t hours_width = std::max<std::size_t>(5, NumberText(total.hours).size());
    auto line = [&](std::string_view name, const std::string& hours, const std::string& minutes) {
        text += PaddedRight(std::string(name), 14) + PaddedLeft(hours, hours_width) + "  " +
                PaddedLeft(minutes, 7) + "\n";
    };
    text += "\n";
    line("Cut", "Hours", "Minutes");
    for (std::size_t row = 0; row < estimate.rows.size(); ++row) {
        const auto& shown = estimate.rows[row];
        // Null rows are left out. A filled row that does not apply prints kDoesNotApply in place
        // of its figures.
        if (shown && shown->Applies()) {
            line(kRowLabels[row], NumberText(shown->pass.result.hours),
                 NumberText(shown->pass.result.minutes));
        } else if (shown) {
            text +=
                PaddedRight(std::string(kRowLabels[row]), 14) + std::string(kDoesNotApply) + "\n";
        }
    }
    line("Total", NumberText(total.hours), NumberText(total.minutes));
    return text;
}

}  // namespace velmora
