// Turns its bytes into a run of Calculate commands on one window model, with
// any list indexes and any thickness and length texts, and checks after every
// command that the window shows a sound estimate or a clear message.
//
// Each command takes four bytes (wire, material, plan, whether .010 is
// chosen) and two texts, each a two-byte length and that many bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pass_time.h"
#include "ui/calculate_command.h"

namespace velmora {
namespace {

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

struct CheckingSink final : MessageSink {
    explicit CheckingSink(const WindowModel& window) : window(window) {}
    void ShowMessage(std::string_view text) override {
        Require(!window[ElementId::Time].visible, "a message shows over the results");
        messages.emplace_back(text);
    }
    const WindowModel& window;
    std::vector<std::string> messages;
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

// Checks one shown row of the grid against the forms of its pass kind.
void CheckRow(std::string_view hours, std::string_view minutes, bool plain_hours,
              bool plain_minutes) {
    if (plain_hours) {
        Require(IsDigits(hours), "plain hours");
    } else {
        Require(hours == "0" || (IsSigned(hours) && hours != " 0"), "signed hours");
    }
    Require(plain_minutes ? IsDigits(minutes) : IsSigned(minutes), "minutes form");
    const std::string_view digits = plain_minutes ? minutes : minutes.substr(1);
    Require(digits.size() <= 2 && (digits.size() < 2 || digits[0] < '6'), "minutes below 60");
}

bool IsKnownThicknessMessage(std::string_view text) {
    return text == kPartTooSmall || text == kPartTooBig || text == kNoPowerSetting;
}

void CheckCommand(const WindowModel& window, const std::vector<std::string>& messages) {
    using enum ElementId;
    const PassPlan* plan = FindPassPlan(window.passes_index);
    const bool shown = window[Time].visible;
    if (plan == nullptr) {
        Require(!shown && messages.empty(), "no plan shows nothing");
        return;
    }
    Require(shown == messages.empty(), "results hidden exactly when a message was shown");
    const auto selection_problem =
        SelectionProblem(window.wire_index, window.material_index, window.w010);
    if (selection_problem) {
        Require(messages.size() == 1 && messages[0] == *selection_problem, "selection message");
    } else if (messages.size() == 1 &&
               (messages[0] == kLengthNotPositive || messages[0] == kLengthTooLarge)) {
        // The length is reported alone.
    } else {
        for (const std::string& text : messages) {
            Require(IsKnownThicknessMessage(text), "known message");
        }
        Require(messages.size() <= plan->run_list.size(), "one message a pass at most");
    }
    if (!shown) {
        return;
    }
    CheckRow(window[Text3].text, window[Text4].text, true, true);
    const int rows = ShownRows(*plan);
    for (int row = 1; row < rows; ++row) {
        const GridRow& cells = kGridRows[static_cast<std::size_t>(row)];
        const RowSource source = plan->skim_rows[static_cast<std::size_t>(row - 1)];
        CheckRow(window[cells.hours].text, window[cells.minutes].text, false,
                 source == RowSource::FinalSkim);
    }
    Require(IsDigits(window[Text15].text), "total hours");
    const std::string& minutes = window[Text16].text;
    Require(IsDigits(minutes) && (minutes.size() < 2 || minutes[0] < '6'), "total minutes 0 to 59");
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    Bytes bytes(data, size);
    WindowModel window;
    while (!bytes.Empty()) {
        window.wire_index = bytes.Byte() % 4 - 1;
        window.material_index = bytes.Byte() % 7 - 1;
        window.passes_index = bytes.Byte() % 10 - 1;
        window.w010 = (bytes.Byte() & 7) != 0;
        window.text1 = bytes.Text();
        window.text2 = bytes.Text();
        CheckingSink sink(window);
        Command1_Click(window, sink);
        CheckCommand(window, sink.messages);
    }
    return 0;
}
