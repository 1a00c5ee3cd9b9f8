#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_reading.h"
#include "engine/pass_kind.h"
#include "engine/pass_time.h"
#include "engine/result_forms.h"
#include "engine/selection.h"
#include "estimate/pass_plan.h"

namespace velmora {

// What the operator chose and typed, as Calculate reads it. A list index is
// the position of the chosen entry, -1 when none is chosen.
struct EstimateInputs {
    int wire_index = -1;
    int material_index = -1;
    int passes_index = -1;
    bool w010 = true;  // the .010 diameter is chosen
    std::string thickness_text;
    std::string length_text;
    // The file name of the drawing the length was measured from, while the
    // length is the one it gave; empty when typed by hand.
    std::string drawing;

    friend bool operator==(const EstimateInputs&, const EstimateInputs&) = default;
};

// A row of the grid that a pass filled: the pass, and the row's two texts in
// its kind's forms.
struct EstimateRow {
    PassKind kind = PassKind::Rough;
    PassOutcome pass;  // a pass with a time: timed, or not applicable
    RowTexts texts;

    // Whether the pass applies to the material; one that does not takes no
    // time and is no cut of zero minutes.
    bool Applies() const { return pass.status != PassStatus::NotApplicable; }
};

// What the copied estimate and the quote sheet write for a pass that does
// not apply, in place of its hours and minutes.
inline constexpr std::string_view kDoesNotApply = "does not apply";

// The input that stopped a Calculate, or None when its results show: a list
// without a chosen entry (the first of wire, material and plan), a
// selection without cutting data, the length, the thickness as typed, a
// thickness outside the limits of a pass's table, or a plan that does not
// apply to the thickness: one of its passes has no power setting for it.
enum class EstimateFault {
    None,
    Wire,
    Material,
    Plan,
    CuttingData,
    Length,
    Thickness,
    TableLimit,
    NoPowerSetting,
};

// The outcome of one Calculate: the messages to show, in order, and, when
// the plan ran, what each row shows and the total. The results show when
// the plan ran and no message came of it; a pass that rejects the
// thickness leaves its rows without a time and the results hidden.
struct Estimate {
    EstimateInputs inputs;  // what was calculated
    std::vector<std::string> messages;
    const PassPlan* plan = nullptr;  // set when the plan ran
    Selection selection;
    TypedNumber thickness;  // as typed; the passes used its Inches()
    TypedNumber length;
    std::array<std::optional<EstimateRow>, 5> rows;  // rows 1 to 5
    Total total;                                     // of the rows with a time
    EstimateFault fault = EstimateFault::None;       // what the first message is about

    bool ResultsShown() const { return plan != nullptr && messages.empty(); }
    // The total in whole minutes: the cutting time of one part that a job
    // is quoted for.
    std::int64_t TotalMinutes() const { return total.time.hours * 60 + total.time.minutes; }
};

// Calculate: checks the inputs in this order and reports only the first
// problem, after which no pass runs: a list without a chosen entry, a
// selection without cutting data, the length (a decimal comma, other text
// after the number, not above 0 (no number included), too long), the
// thickness (a decimal comma, other text after the number, or no number).
// Then runs the plan's passes in order; each reports a thickness outside
// its table in its own message.
Estimate Calculate(const EstimateInputs& inputs);

}  // namespace velmora
