/*
 * Turns the operator's inputs into an Estimate. The typed texts are read once, and
 * FirstInputProblem stops everything at the first bad input. Each kind in the plan's run list then
 * runs once, with its outcome stored by kind, and the grid rows are filled from those stored
 * outcomes as the plan's skim_rows say. The row times are summed into the total. A pass that
 * reports a message still fills its rows when it has a result, but its message keeps ResultsShown
 * false.
 */
#include "estimate/estimate.h"

#include <cstddef>
#include <string>
#include <utility>

#include "estimate/messages.h"

namespace velmora {
namespace {

// The first problem with the inputs that stops any pass from running and
// the input it is about, or none.
struct InputProblem {
    EstimateFault fault = EstimateFault::None;
    std::string message;
};

InputProblem FirstInputProblem(const EstimateInputs& inputs, const Selection& selection,
                               const TypedNumber& thickness, const TypedNumber& length) {
    // The plan is null for an index with no plan, and ListMessage is told only whether one exists.
    const PassPlan* plan = FindPassPlan(inputs.passes_index);
    const bool wire = IsWireIndex(selection.wire);
    const bool material = IsMaterialIndex(selection.material);
    if (std::string lists = ListMessage(wire, material, plan != nullptr); !lists.empty()) {
        // The fault follows the same first-missing order as the message: wire, then material, then
        // plan.
        return {!wire       ? EstimateFault::Wire
                : !material ? EstimateFault::Material
                            : EstimateFault::Plan,
                std::move(lists)};
    }
    // This runs only once both lists are valid, so the reason concerns the diameter or the
    // pairing.
    if (const TableLookup lookup = FindTableSlot(selection); !lookup.slot) {
        return {EstimateFault::CuttingData, NoCuttingDataMessage(lookup.reason, selection)};
    }
    // NoNumber gets no message here and falls through to the positive-length check below.
    switch (length.reading) {
        case TypedReading::DecimalComma:
            return {EstimateFault::Length, std::string(kLengthComma)};
        case TypedReading::OtherText:
            return {EstimateFault::Length, std::string(kLengthOtherText)};
        case TypedReading::NoNumber:
        case TypedReading::Number:
            break;
    }
    // The negated comparison also catches a NaN length.
    if (!(length.Inches() > 0.0)) {
        return {EstimateFault::Length, std::string(kLengthNotPositive)};
    }
    if (!IsUsableLength(length.Inches())) {
        return {EstimateFault::Length, std::string(kLengthTooLarge)};
    }
    // Unlike the length, a thickness with no number shares the other-text message.
    switch (thickness.reading) {
        case TypedReading::DecimalComma:
            return {EstimateFault::Thickness, std::string(kThicknessComma)};
        case TypedReading::OtherText:
        case TypedReading::NoNumber:
            return {EstimateFault::Thickness, std::string(kThicknessOtherText)};
        case TypedReading::Number:
            break;
    }
    return {};
}

}  // namespace

Estimate Calculate(const EstimateInputs& inputs) {
    Estimate estimate;
    estimate.inputs = inputs;
    estimate.selection = {inputs.wire_index, inputs.material_index, inputs.w010};
    estimate.thickness = ReadTypedNumber(inputs.thickness_text);
    estimate.length = ReadTypedNumber(inputs.length_text);
    if (InputProblem problem =
            FirstInputProblem(inputs, estimate.selection, estimate.thickness, estimate.length);
        problem.fault != EstimateFault::None) {
        estimate.fault = problem.fault;
        estimate.messages.push_back(std::move(problem.message));
        return estimate;
    }

    // Each pass kind runs once; rows that show the same kind show its one
    // result.
    estimate.plan = FindPassPlan(inputs.passes_index);
    const PassInput input{estimate.selection, estimate.thickness.Inches(),
                          estimate.length.Inches()};
    // This is indexed by the PassKind value, so a kind listed twice in the run list would
    // overwrite its earlier outcome.
    std::array<std::optional<PassOutcome>, kPassKinds.size()> timed;
    for (PassKind kind : estimate.plan->run_list) {
        const PassOutcome outcome = RunPass(kind, input);
        if (!outcome.message.empty()) {
            estimate.messages.emplace_back(outcome.message);
            if (estimate.fault == EstimateFault::None) {
                // Only the first message sets the fault, and it counts as NoPowerSetting only when
                // its text equals kNoPowerSetting.
                estimate.fault = outcome.message == kNoPowerSetting ? EstimateFault::NoPowerSetting
                                                                    : EstimateFault::TableLimit;
            }
        }
        if (outcome.HasResult()) {
            timed[static_cast<std::size_t>(kind)] = outcome;
        }
    }

    // A row stays empty when its kind has no stored result.
    auto fill = [&](std::size_t row, PassKind kind) {
        if (const auto& outcome = timed[static_cast<std::size_t>(kind)]) {
            estimate.rows[row] = EstimateRow{kind, *outcome, PassRowTexts(kind, outcome->result)};
        }
    };
    fill(0, PassKind::Rough);
    // Empty rows keep a zero PassResult here, so AddUp adds nothing for them.
    std::array<PassResult, 5> times{};
    for (std::size_t row = 1; row < estimate.rows.size(); ++row) {
        const RowSource source = estimate.plan->skim_rows[row - 1];
        // This copies index 1 as filled by an earlier pass of this loop, so a copy only sees it at
        // index 2 or later.
        if (source == RowSource::CopyOfRow2) {
            estimate.rows[row] = estimate.rows[1];
        } else if (source != RowSource::None) {
            fill(row, KindOf(source));
        }
    }
    for (std::size_t row = 0; row < estimate.rows.size(); ++row) {
        if (estimate.rows[row]) {
            times[row] = estimate.rows[row]->pass.result;
        }
    }
    estimate.total = AddUp(times);
    return estimate;
}

}  // namespace velmora
