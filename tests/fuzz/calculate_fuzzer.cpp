// Turns its bytes into a run of Calculate commands, with any list indexes and
// any thickness and length texts, and checks after every command that the
// result area shows a sound estimate or a clear message.
//
// Each command takes four bytes (wire, material, plan, whether .010 is
// chosen) and two texts, each a two-byte length and that many bytes. A list
// byte mostly names an index from -1 (none chosen) to one past the last
// entry; bytes 253 to 255 name indexes far outside the list.

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "estimate/estimate.h"
#include "estimate/result_area.h"

namespace velmora {
namespace {

// Every text the program shows in a message, as the operator reads it.
constexpr std::string_view kTooSmallText = "Part is to small, try a bigger thichness";
constexpr std::string_view kTooBigText = "Part is to big";
constexpr std::string_view kNoPowerText = " No POWER SETTING for this height";
constexpr std::string_view kAloneTexts[] = {
    "Choose a wire from the list",
    "Choose a material from the list",
    "Choose a pass plan from the list",
    "Choose a wire and a material from the lists",
    "Choose a wire and a pass plan from the lists",
    "Choose a material and a pass plan from the lists",
    "Choose a wire, a material and a pass plan from the lists",
    "There is no cutting data for this wire diameter, choose .010",
    "There is no cutting data for Zinc Coated wire with Aluminum",
    "There is no cutting data for Zinc Coated wire with Copper",
    "There is no cutting data for Zinc Coated wire with Carbide",
    "There is no cutting data for Zinc Coated wire with Graphite",
    "The length of cut must be a number greater than 0",
    "Type the length of cut with \".\" as the decimal point and no thousands separator",
    "Type the thickness with \".\" as the decimal point and no thousands separator",
    "Type the length of cut in inches (7.5, 7 1/2 or 7.5 in) or millimetres (190.5 mm)",
    "Type the thickness in inches (0.9, 7/8 or 0.9 in) or millimetres (22.86 mm)",
};
constexpr std::string_view kTooLongText =
    "The length of cut is too large, it can be at most 1000000 inches";

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int ListIndex(int entries) {
        switch (const std::uint8_t byte = Byte()) {
            case 253:
                return -2;
            case 254:
                return INT_MIN;
            case 255:
                return INT_MAX;
            default:
                return byte % (entries + 2) - 1;
        }
    }
    std::string Text() {
        std::size_t length = Byte();
        length |= static_cast<std::size_t>(Byte()) << 8;
        if (length > size_ - at_) {
            length = size_ - at_;
        }
        std::string text(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return text;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool IsDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return text.size() == 1 || text[0] != '0';
}

bool IsSigned(std::string_view text) {
    return text.size() > 1 && text[0] == ' ' && IsDigits(text.substr(1));
}

// The value of a box already checked to hold plain or signed digits.
std::int64_t ValueOf(std::string_view text) {
    if (!text.empty() && text[0] == ' ') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    Require(error == std::errc{} && ptr == text.data() + text.size(), "a number that fits");
    return value;
}

bool MinutesOfAnHour(std::int64_t minutes) {
    return minutes >= 0 && minutes <= 59;
}

// Checks one shown row of the grid against the forms of its pass kind and
// gives its time in minutes.
std::int64_t CheckRow(std::string_view hours, std::string_view minutes, bool plain_hours,
                      bool plain_minutes) {
    if (plain_hours) {
        Require(IsDigits(hours), "plain hours");
    } else {
        Require(hours == "0" || (IsSigned(hours) && hours != " 0"), "signed hours");
    }
    Require(plain_minutes ? IsDigits(minutes) : IsSigned(minutes), "minutes form");
    const std::int64_t minute = ValueOf(minutes);
    Require(MinutesOfAnHour(minute), "row minutes 0 to 59");
    return ValueOf(hours) * 60 + minute;
}

bool IsOneOf(std::string_view text, std::span<const std::string_view> texts) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Every message is a known text. A problem with the lists or the length is
// reported alone; otherwise each pass of the plan reports its thickness at
// most once.
void CheckMessages(const EstimateInputs& inputs, const PassPlan& plan,
                   const std::vector<std::string>& messages) {
    constexpr std::array<std::string_view, 3> kThicknessTexts{kTooSmallText, kTooBigText,
                                                              kNoPowerText};
    const bool alone =
        messages.size() == 1 && (IsOneOf(messages[0], kAloneTexts) || messages[0] == kTooLongText);
    if (!alone) {
        for (const std::string& text : messages) {
            Require(IsOneOf(text, kThicknessTexts), "a known message");
        }
        Require(messages.size() <= plan.run_list.size(), "one message a pass at most");
    }
    const Selection selection{inputs.wire_index, inputs.material_index, inputs.w010};
    const TableLookup lookup = FindTableSlot(selection);
    Require(lookup.slot || (messages.size() == 1 && IsOneOf(messages[0], kAloneTexts)),
            "a selection without data reports it alone");
}

void CheckCommand(const EstimateInputs& inputs, const ResultArea& window,
                  const std::vector<std::string>& messages) {
    using enum ElementId;
    const PassPlan* plan = FindPassPlan(inputs.passes_index);
    const bool shown = window[Time].visible;
    if (plan == nullptr) {
        Require(!shown && messages.size() == 1 && messages[0].starts_with("Choose ") &&
                    IsOneOf(messages[0], kAloneTexts),
                "no plan asks for one");
        return;
    }
    Require(shown == messages.empty(), "results hidden exactly when a message was shown");
    CheckMessages(inputs, *plan, messages);
    if (!shown) {
        return;
    }

    // Every shown box of the grid, in its row's forms; the total is the sum
    // of the shown rows.
    std::int64_t row_minutes = 0;
    for (std::size_t row = 0; row < kGridRows.size(); ++row) {
        const GridRow& cells = kGridRows[row];
        const Element& hours = window[cells.hours];
        const Element& minutes = window[cells.minutes];
        Require(hours.visible == minutes.visible, "a row shows both of its boxes or neither");
        if (!hours.visible) {
            continue;
        }
        if (row == 0) {
            row_minutes += CheckRow(hours.text, minutes.text, true, true);
            continue;
        }
        Require(row <= plan->skim_rows.size(), "no row beyond the plans' rows");
        const RowSource source = plan->skim_rows[row - 1];
        Require(source != RowSource::None, "no row outside the plan");
        row_minutes += CheckRow(hours.text, minutes.text, false, source == RowSource::FinalSkim);
    }
    for (int row = 1; row < ShownRows(*plan); ++row) {
        Require(window[kGridRows[static_cast<std::size_t>(row)].hours].visible,
                "every row of the plan shown");
    }
    const std::string& total_hours = window[Text15].text;
    const std::string& total_minutes = window[Text16].text;
    Require(window[Text15].visible && window[Text16].visible, "the totals shown");
    Require(IsDigits(total_hours), "total hours");
    Require(IsDigits(total_minutes), "total minutes");
    const std::int64_t minute = ValueOf(total_minutes);
    Require(MinutesOfAnHour(minute), "total minutes 0 to 59");
    Require(ValueOf(total_hours) * 60 + minute == row_minutes, "the total of the rows");
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    Bytes bytes(data, size);
    EstimateInputs inputs;
    while (!bytes.Empty()) {
        inputs.wire_index = bytes.ListIndex(2);
        inputs.material_index = bytes.ListIndex(5);
        inputs.passes_index = bytes.ListIndex(8);
        inputs.w010 = (bytes.Byte() & 7) != 0;
        inputs.thickness_text = bytes.Text();
        inputs.length_text = bytes.Text();
        const Estimate estimate = Calculate(inputs);
        CheckCommand(inputs, ResultArea(estimate), estimate.messages);
    }
    return 0;
}
