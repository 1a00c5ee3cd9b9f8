#pragma once

#include <cstdint>
#include <string>

#include "engine/pass_kind.h"
#include "engine/pass_time.h"

namespace velmora {

// A whole number as its decimal digits, "-" in front when negative.
std::string NumberText(std::int64_t value);

// A whole number as its digits after a blank when zero or more, after "-"
// when negative: 30 gives " 30", 0 gives " 0".
std::string SignedText(std::int64_t value);

// The texts of a pass's hours and minutes boxes, in its kind's forms: the
// rough cut shows plain numbers; the skims show "0" hours below an hour and
// signed hours from an hour on, with signed minutes, except the final skim,
// whose minutes are plain.
struct RowTexts {
    std::string hours;
    std::string minutes;
};
RowTexts PassRowTexts(PassKind kind, const PassResult& result);

}  // namespace velmora
